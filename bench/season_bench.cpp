// A whole regular season of the default universe played at once, as `sim` "phase" plays
// it, with the time split into building sides, simulating and storing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <limits>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/saves/new_save.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& template_save() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_season_bench_template.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    auto db = hm::app::open_save_db(p);
    hm::app::insert_new_game_row(*db, "Bench", 20270101);
    hm::app::build_world(*db, hm::app::load_default_universe(), 20270101, hm::app::kFirstSeason);
    hm::app::ensure_regular_season(*db);
    db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

void BM_RegularSeason(benchmark::State& state) {
  const fs::path work = fs::temp_directory_path() / "hm_season_bench.sqlite";
  hm::app::DayRunTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(work.string() + suffix);
    fs::copy_file(template_save(), work);
    auto db = hm::app::open_save_db(work);
    state.ResumeTiming();
    hm::app::run_season_days(*db, std::numeric_limits<std::int32_t>::max(), std::nullopt, {0, &times});
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["games"] = static_cast<double>(times.games) / runs;
  state.counters["sides_s"] = std::chrono::duration<double>(times.sides).count() / runs;
  state.counters["simulate_s"] = std::chrono::duration<double>(times.simulate).count() / runs;
  state.counters["store_s"] = std::chrono::duration<double>(times.store).count() / runs;
}
BENCHMARK(BM_RegularSeason)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
