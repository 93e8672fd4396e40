// The program investment area on the default universe: opening the books of every program
// at the season close, and the user's budget view.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <boost/json.hpp>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/budget_steps.hpp"
#include "app/budget/budget_view.hpp"
#include "app/db/save_db.hpp"
#include "app/db/transaction.hpp"
#include "app/save/game_row.hpp"
#include "app/saves/new_save.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"

namespace {

namespace fs = std::filesystem;

// A world whose 2027 season is played (every home side wins) and closed into seasons rows,
// in the budget phase with the user at program 1.
const fs::path& template_save() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_budget_bench_template.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    auto db = hm::app::open_save_db(p);
    hm::app::insert_new_game_row(*db, "Bench", 20270101);
    hm::app::build_world(*db, hm::app::load_default_universe(), 20270101, hm::app::kFirstSeason);
    hm::app::ensure_regular_season(*db);
    db->exec("UPDATE games SET home_runs = 3, away_runs = 2");
    db->exec("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, "
             "prestige_after) SELECT id, 2027, 30 + id % 15, 26 - id % 15, 15, 15, 1 + id % 10, "
             "CASE WHEN id % 5 = 0 THEN 'regional' ELSE 'none' END, prestige, prestige FROM programs");
    db->exec("UPDATE game SET phase = 'program_investment', user_program_id = 1");
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

fs::path fresh_copy(const char* name) {
  const fs::path work = fs::temp_directory_path() / name;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(work.string() + suffix);
  fs::copy_file(template_save(), work);
  return work;
}

void BM_OpenProgramBooks(benchmark::State& state) {
  auto db = hm::app::open_save_db(fresh_copy("hm_budget_bench_books.sqlite"));
  const hm::app::GameRow row = hm::app::load_game_row(*db);
  for (auto _ : state) {
    auto tx = std::make_unique<hm::app::Transaction>(*db);
    hm::app::open_program_books(*db, row);
    state.PauseTiming();
    tx.reset();  // rolled back, so the next run books the same year again
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenProgramBooks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BudgetView(benchmark::State& state) {
  auto db = hm::app::open_save_db(fresh_copy("hm_budget_bench_view.sqlite"));
  {
    hm::app::Transaction tx(*db);
    hm::app::open_program_books(*db, hm::app::load_game_row(*db));
    tx.commit();
  }
  const hm::app::GameRow row = hm::app::load_game_row(*db);
  for (auto _ : state) {
    benchmark::DoNotOptimize(hm::app::serialize_budget_view(hm::app::build_budget_view(*db, row)));
  }
}
BENCHMARK(BM_BudgetView)->Unit(benchmark::kMillisecond);

}  // namespace
