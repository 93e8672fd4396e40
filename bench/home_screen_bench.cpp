// The Home screen's commands one after another, as the screen sends them after a sim, on the
// default universe in mid-season (seven weeks played): schedule, standings, leaders,
// rpi_moves, home_week, roster and the last game's box score.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/lib/session.hpp"
#include "app/saves/new_save.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"
#include "bench/command_bench.hpp"
#include "engine/schedule/calendar.hpp"

namespace {

namespace fs = std::filesystem;
using namespace hm::app;
namespace engine = hm::engine;
using hm::bench::call;

// Days count from 0, so the last day of week seven is one less than seven full weeks: 48 with
// seven-day weeks.
constexpr std::int32_t kWeekSevenSunday = 7 * engine::kDaysPerWeek - 1;

const fs::path& mid_season_file() {
  // Built on the first call and shared by the benchmarks below; their writes set columns to their
  // own values, so the data stays the same for each.
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_home_screen_bench.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    auto db = open_save_db(p);
    insert_new_game_row(*db, "Bench", 20270101);
    build_world(*db, load_default_universe(), 20270101, kFirstSeason);
    ensure_regular_season(*db);
    db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
    run_season_days(*db, kWeekSevenSunday, std::nullopt);
    // Empties the log into the main file before this connection closes.
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

// One command of the set after the same write, to see where the time goes.
void BM_OneAfterASim(benchmark::State& state, const char* name, const char* args) {
  Session session;
  // The session is filled by hand rather than by a command, and owns the connection that `db`
  // below refers to.
  session.open.emplace(OpenSave{"bench", open_save_db(mid_season_file()), {}});
  SQLite::Database& db = *session.open->conn;
  for (auto _ : state) {
    state.PauseTiming();
    // Setting sb to itself leaves the data alone, yet SQLite still carries it out as a write to
    // those rows. It is repeated before each call, with the clock stopped, so no iteration reads
    // straight after another read.
    db.exec("UPDATE batting_lines SET sb = sb WHERE game_id = (SELECT MAX(id) FROM games WHERE home_runs IS NOT NULL)");
    state.ResumeTiming();
    benchmark::DoNotOptimize(call(session, name, args).data());
  }
}
// The second argument only names the run; the third is the command sent. Program 1 is the user's
// program in the save.
BENCHMARK_CAPTURE(BM_OneAfterASim, schedule, "schedule", R"({"programId":1})")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneAfterASim, standings, "standings", "{}")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneAfterASim, rpi_moves, "rpi_moves", R"({"week":7})")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneAfterASim, home_week, "home_week", R"({"programId":1})")->Unit(benchmark::kMillisecond);
// The year is written out here and has to match the season the save stands in.
BENCHMARK_CAPTURE(BM_OneAfterASim, leaders, "leaders",
                  R"({"span":{"kind":"season","year":2027},"scope":{"kind":"program","id":1}})")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneAfterASim, roster, "roster", R"({"programId":1})")->Unit(benchmark::kMillisecond);

void BM_HomeScreenAfterASim(benchmark::State& state) {
  Session session;
  session.open.emplace(OpenSave{"bench", open_save_db(mid_season_file()), {}});
  SQLite::Database& db = *session.open->conn;
  const std::string year = std::to_string(db.execAndGet("SELECT year FROM game").getInt64());
  // The latest game of program 1 with a score; unplayed games have no home_runs. With no such game
  // MAX gives NULL, which reads as 0.
  const std::string last = std::to_string(
      db.execAndGet("SELECT MAX(id) FROM games WHERE home_runs IS NOT NULL AND (home_id = 1 OR away_id = 1)")
          .getInt64());
  // Put together before the loop, so building the text is not timed.
  const std::string leaders =
      R"({"span":{"kind":"season","year":)" + year + R"(},"scope":{"kind":"program","id":1}})";
  for (auto _ : state) {
    // A sim stores box lines; anything kept from the last read is stale.
    state.PauseTiming();
    // Touches the same game whose box score is read last.
    db.exec("UPDATE batting_lines SET sb = sb WHERE game_id = " + last);
    state.ResumeTiming();
    // One write precedes all seven commands, so whatever an earlier one leaves in the session or
    // page cache serves the later ones. The total therefore need not equal the sum of the single
    // runs above.
    benchmark::DoNotOptimize(call(session, "schedule", R"({"programId":1})").data());
    benchmark::DoNotOptimize(call(session, "standings").data());
    benchmark::DoNotOptimize(call(session, "leaders", leaders).data());
    benchmark::DoNotOptimize(call(session, "rpi_moves", R"({"week":7})").data());
    benchmark::DoNotOptimize(call(session, "home_week", R"({"programId":1})").data());
    benchmark::DoNotOptimize(call(session, "roster", R"({"programId":1})").data());
    benchmark::DoNotOptimize(call(session, "box_score", R"({"gameId":)" + last + "}").data());
  }
}
BENCHMARK(BM_HomeScreenAfterASim)->Unit(benchmark::kMillisecond);

}  // namespace
