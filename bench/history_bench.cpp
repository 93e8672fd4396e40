// The history and leaders reads over the 20-season save of twenty_season_save.hpp.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/history/records_meta.hpp"
#include "app/history/season_rows.hpp"
#include "app/lib/reply_json.hpp"
#include "app/records/history_timeline.hpp"
#include "app/records/leaders.hpp"
#include "bench/twenty_season_save.hpp"

namespace {

namespace fs = std::filesystem;
using hm::bench::kLastClosed;

const fs::path& history_save() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_history_bench.sqlite";
    hm::bench::build_twenty_season_save(p);
    return p;
  }();
  return path;
}

std::unique_ptr<SQLite::Database> open_history() { return hm::app::open_save_db(history_save()); }

void BM_HistoryTimeline(benchmark::State& state) {
  auto db = open_history();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = hm::app::write_reply(hm::app::serialize_timeline(hm::app::build_history_timeline(*db))).size();
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
  state.counters["seasons"] = static_cast<double>(db->execAndGet("SELECT COUNT(*) FROM seasons").getInt64());
}
BENCHMARK(BM_HistoryTimeline)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProgramHistory(benchmark::State& state) {
  auto db = open_history();
  for (auto _ : state) {
    boost::json::array rows;
    for (const auto& row : hm::app::program_season_rows(*db, 1)) rows.push_back(hm::app::serialize_season_row(row));
    benchmark::DoNotOptimize(hm::app::write_reply(rows));
  }
}
BENCHMARK(BM_ProgramHistory)->Unit(benchmark::kMillisecond)->Iterations(20);

// The statement behind season_review: one closed year of every program.
void BM_SeasonRowsOfAYear(benchmark::State& state) {
  auto db = open_history();
  for (auto _ : state) {
    benchmark::DoNotOptimize(hm::app::season_rows_query(*db, hm::app::SeasonRowFilter::year, kLastClosed));
  }
}
BENCHMARK(BM_SeasonRowsOfAYear)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RecordsMeta(benchmark::State& state) {
  auto db = open_history();
  for (auto _ : state) benchmark::DoNotOptimize(hm::app::write_reply(hm::app::records_meta(*db)));
}
BENCHMARK(BM_RecordsMeta)->Unit(benchmark::kMillisecond)->Iterations(20);

// Span 0: the last closed season; 1: best seasons; 2: careers; all national. 3: careers of
// one conference.
void BM_Leaders(benchmark::State& state) {
  using hm::engine::Scope;
  using hm::engine::Span;
  auto db = open_history();
  const Span spans[] = {{Span::Kind::season, kLastClosed}, {Span::Kind::best_seasons, 0},
                        {Span::Kind::career, 0}, {Span::Kind::career, 0}};
  const Scope scopes[] = {{}, {}, {}, {Scope::Kind::conference, 1}};
  const auto which = static_cast<std::size_t>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto groups = hm::app::compute_leaders(*db, spans[which], scopes[which], 2047, std::nullopt);
    bytes = hm::app::write_reply(hm::app::serialize_leader_groups(groups)).size();
  }
  state.counters["player_seasons"] =
      static_cast<double>(db->execAndGet("SELECT COUNT(*) FROM player_seasons").getInt64());
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Leaders)->Unit(benchmark::kMillisecond)->Iterations(5)->DenseRange(0, 3);

}  // namespace
