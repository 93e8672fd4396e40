// The yearly development step over the default universe (about 10,500 players) and the
// development report of one program. Goals: under 500 ms and under 100 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/db/transaction.hpp"
#include "app/offseason/development_report.hpp"
#include "app/offseason/offseason_steps.hpp"
#include "app/save/game_row.hpp"
#include "app/saves/new_save.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& template_save() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_development_bench_template.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    auto db = hm::app::open_save_db(p);
    hm::app::insert_new_game_row(*db, "Bench", 20270101);
    hm::app::build_world(*db, hm::app::load_default_universe(), 20270101, hm::app::kFirstSeason);
    db->exec("UPDATE game SET phase = 'development', user_program_id = 1");
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

void BM_DevelopPlayers(benchmark::State& state) {
  auto db = hm::app::open_save_db(template_save());
  const hm::app::GameRow row = hm::app::load_game_row(*db);
  for (auto _ : state) {
    hm::app::Transaction tx(*db);  // rolled back after each run
    hm::app::develop_players(*db, row);
  }
  state.counters["players"] =
      static_cast<double>(db->execAndGet("SELECT COUNT(*) FROM players WHERE status = 'rostered'").getInt64());
}
BENCHMARK(BM_DevelopPlayers)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DevelopmentReport(benchmark::State& state) {
  const fs::path work = fs::temp_directory_path() / "hm_development_bench.sqlite";
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(work.string() + suffix);
  fs::copy_file(template_save(), work);
  auto db = hm::app::open_save_db(work);
  hm::app::develop_players(*db, hm::app::load_game_row(*db));
  for (auto _ : state) benchmark::DoNotOptimize(hm::app::development_report(*db, 1));
}
BENCHMARK(BM_DevelopmentReport)->Unit(benchmark::kMillisecond);

}  // namespace
