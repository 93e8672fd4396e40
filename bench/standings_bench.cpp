// The standings of the default universe in the last week of the regular season, as the
// `standings` command answers them, and the power ratings alone.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/lib/reply_json.hpp"
#include "app/saves/new_save.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/standings/standings.hpp"
#include "app/standings/standings_json.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"
#include "engine/power/power_ratings.hpp"
#include "engine/schedule/calendar.hpp"

namespace {

namespace fs = std::filesystem;

// Played through the Friday of the last week: the weekend's games are still to come.
constexpr std::int32_t kLastFriday =
    (hm::engine::kRegularSeasonWeeks - 1) * hm::engine::kDaysPerWeek + hm::engine::kFriday;

SQLite::Database& late_season_save() {
  static std::unique_ptr<SQLite::Database> db = [] {
    const fs::path p = fs::temp_directory_path() / "hm_standings_bench.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    auto conn = hm::app::open_save_db(p);
    hm::app::insert_new_game_row(*conn, "Bench", 20270101);
    hm::app::build_world(*conn, hm::app::load_default_universe(), 20270101,
                         hm::app::kFirstSeason);
    hm::app::ensure_regular_season(*conn);
    conn->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
    hm::app::run_season_days(*conn, kLastFriday, std::nullopt);
    conn->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return conn;
  }();
  return *db;
}

void BM_StandingsReply(benchmark::State& state) {
  SQLite::Database& db = late_season_save();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string reply =
        hm::app::write_reply(hm::app::serialize_standings(hm::app::build_standings(db, 2027)));
    bytes = reply.size();
    benchmark::DoNotOptimize(reply.data());
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StandingsReply)->Unit(benchmark::kMillisecond);

// The tables alone, without writing the reply.
void BM_BuildStandings(benchmark::State& state) {
  SQLite::Database& db = late_season_save();
  for (auto _ : state) benchmark::DoNotOptimize(hm::app::build_standings(db, 2027));
}
BENCHMARK(BM_BuildStandings)->Unit(benchmark::kMillisecond);

void BM_PowerRatings(benchmark::State& state) {
  SQLite::Database& db = late_season_save();
  std::vector<hm::engine::GameScore> games;
  SQLite::Statement st(db,
                       "SELECT home_id, away_id, home_runs, away_runs FROM games WHERE year = 2027 "
                       "AND home_runs IS NOT NULL ORDER BY day, id");
  while (st.executeStep()) {
    games.push_back({st.getColumn(0).getInt64(), st.getColumn(1).getInt64(),
                     static_cast<std::uint32_t>(st.getColumn(2).getInt()),
                     static_cast<std::uint32_t>(st.getColumn(3).getInt())});
  }
  for (auto _ : state) benchmark::DoNotOptimize(hm::engine::compute_power_ratings(games));
  state.counters["games"] = static_cast<double>(games.size());
}
BENCHMARK(BM_PowerRatings)->Unit(benchmark::kMillisecond);

}  // namespace
