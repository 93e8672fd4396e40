// The season projection of the default universe in mid-season (its thousand seasons, with
// and without the reads around them), standings_odds answered from its cache, and
// season_preview built afresh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/save_db.hpp"
#include "app/lib/session.hpp"
#include "app/preview/season_odds.hpp"
#include "app/save/game_row.hpp"
#include "app/saves/new_save.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/standings/preseason_rankings.hpp"
#include "app/standings/team_strengths.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"
#include "bench/command_bench.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace hm::app;
namespace engine = hm::engine;

constexpr std::int32_t kMidSeason = 42;  // the Monday of week 7

using hm::bench::call;

// The default universe with its preseason poll, played through six weeks.
Session& season_session() {
  static Session session;
  static const bool ready = [] {
    const fs::path p = fs::temp_directory_path() / "hm_projection_bench.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    {
      auto conn = open_save_db(p);
      insert_new_game_row(*conn, "Bench", 20270101);
      build_world(*conn, load_default_universe(), 20270101, kFirstSeason);
      conn->exec("UPDATE game SET user_program_id = 1");
      freeze_preseason_rankings(*conn);
      ensure_regular_season(*conn);
      conn->exec("UPDATE game SET phase = 'regular_season'");
      run_season_days(*conn, kMidSeason, std::nullopt);
      conn->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    session.open.emplace(OpenSave{"bench", open_save_db(p), {}});
    return true;
  }();
  (void)ready;
  return session;
}

SQLite::Database& season_db() { return *season_session().open->conn; }

// The thousand seasons over the save, the strengths read once beforehand.
void BM_SimulateSeasonOdds(benchmark::State& state) {
  SQLite::Database& db = season_db();
  const GameRow game = load_game_row(db);
  const auto strengths = team_strengths(db, game.user_program_id);
  for (auto _ : state) {
    benchmark::DoNotOptimize(simulate_season_odds(db, game, strengths, std::nullopt));
  }
  state.counters["seasons_per_second"] = benchmark::Counter(
      static_cast<double>(engine::kProjectedSeasons) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  state.counters["programs"] = static_cast<double>(strengths.size());
}
BENCHMARK(BM_SimulateSeasonOdds)->Unit(benchmark::kMillisecond);

// The same from scratch: the strengths too, as a first call in a new state does.
void BM_ProjectFromScratch(benchmark::State& state) {
  SQLite::Database& db = season_db();
  for (auto _ : state) {
    const GameRow game = load_game_row(db);
    benchmark::DoNotOptimize(
        simulate_season_odds(db, game, team_strengths(db, game.user_program_id), std::nullopt));
  }
}
BENCHMARK(BM_ProjectFromScratch)->Unit(benchmark::kMillisecond);

void BM_StandingsOddsCached(benchmark::State& state) {
  Session& session = season_session();
  call(session, "standings_odds");  // fills the cache for this state
  std::size_t bytes = 0;
  for (auto _ : state) bytes = call(session, "standings_odds").size();
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StandingsOddsCached)->Unit(benchmark::kMillisecond);

void BM_SeasonPreview(benchmark::State& state) {
  Session& session = season_session();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = call(session, "season_preview").size();
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SeasonPreview)->Unit(benchmark::kMillisecond);

}  // namespace
