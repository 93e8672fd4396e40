// Mount Rushmore over the 20-season save of twenty_season_save.hpp (its players' seasons
// repeat every year, so every career there is long and over by 2046): loading the careers,
// the season-close carving, the open-time replay of all 20 years, and the three views.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/db/transaction.hpp"
#include "app/lib/reply_json.hpp"
#include "app/rushmore/backfill_rushmore.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/rushmore/rushmore_step.hpp"
#include "app/rushmore/rushmore_views.hpp"
#include "bench/twenty_season_save.hpp"

namespace {

namespace fs = std::filesystem;
using hm::bench::kLastClosed;
using hm::engine::Scope;

// The static path runs its initializer on the first call only, so the save is built once per
// process and later calls just open another connection to the same file. Rows that one benchmark
// commits are therefore there for the next one to find.
std::unique_ptr<SQLite::Database> open_save() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_rushmore_bench.sqlite";
    hm::bench::build_twenty_season_save(p);
    return p;
  }();
  return hm::app::open_save_db(path);
}

// The count is assigned on each pass and read after the loop, which keeps the load from being
// optimized away.
void BM_LoadRushmoreCareers(benchmark::State& state) {
  auto db = open_save();
  std::size_t seasons = hm::app::load_rushmore_careers(*db).seasons.size();  // warms the page cache
  for (auto _ : state) seasons = hm::app::load_rushmore_careers(*db).seasons.size();
  state.counters["seasons"] = static_cast<double>(seasons);
}
BENCHMARK(BM_LoadRushmoreCareers)->Unit(benchmark::kMillisecond)->Iterations(40);

// The first carving of every mountain, rolled back after each run.
void BM_RushmoreCloseStep(benchmark::State& state) {
  auto db = open_save();
  for (auto _ : state) {
    // Nothing commits this transaction, so it rolls back as the loop body ends and each iteration
    // carves from the same state. The count below has to run before that, while the new rows still
    // exist.
    hm::app::Transaction tx(*db);
    benchmark::DoNotOptimize(hm::app::refresh_rushmore_faces(*db, kLastClosed));
    state.PauseTiming();
    state.counters["faces"] = static_cast<double>(db->execAndGet("SELECT COUNT(*) FROM rushmore_faces").getInt64());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RushmoreCloseStep)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RushmoreBackfill(benchmark::State& state) {
  auto db = open_save();
  for (auto _ : state) {
    hm::app::backfill_rushmore(*db);
    state.PauseTiming();
    state.counters["events"] = static_cast<double>(db->execAndGet("SELECT COUNT(*) FROM rushmore_events").getInt64());
    // Emptied with the clock stopped, so the next iteration replays into empty tables just as
    // costly to fill, and the last one leaves no rows behind.
    db->exec("DELETE FROM rushmore_faces");
    db->exec("DELETE FROM rushmore_events");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RushmoreBackfill)->Unit(benchmark::kMillisecond)->Iterations(3);

// 0: the national mountain; 1: conference 1's; 2: program 1's (the user's).
void BM_RushmoreView(benchmark::State& state) {
  auto db = open_save();
  // Done before the loop, so the replay is not in the measured time.
  hm::app::backfill_rushmore(*db);
  const Scope scopes[] = {{Scope::Kind::national, 0}, {Scope::Kind::conference, 1}, {Scope::Kind::program, 1}};
  // The argument is an index into scopes: DenseRange(0, 2) registers one run for each of the three
  // entries. A wider range needs more entries, or this reads past the array.
  const Scope scope = scopes[state.range(0)];
  std::size_t bytes = 0;
  for (auto _ : state) bytes = hm::app::write_reply(hm::app::rushmore_mountain(*db, scope)).size();
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RushmoreView)->Unit(benchmark::kMillisecond)->Iterations(5)->DenseRange(0, 2);

void BM_RushmoreCandidates(benchmark::State& state) {
  auto db = open_save();
  // Writing the reply text is timed along with the query.
  for (auto _ : state) benchmark::DoNotOptimize(hm::app::write_reply(hm::app::rushmore_candidates_view(*db)));
}
BENCHMARK(BM_RushmoreCandidates)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RushmoreCarvings(benchmark::State& state) {
  auto db = open_save();
  hm::app::backfill_rushmore(*db);
  std::size_t entries = 0;
  // Only the building of the JSON value is timed here, since the array is counted and not written
  // out as text.
  for (auto _ : state) entries = hm::app::rushmore_carvings(*db, kLastClosed).as_array().size();
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_RushmoreCarvings)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
