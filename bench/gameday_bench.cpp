// Game Day on the default universe in mid-season: a step of a game 100 actions long
// (game_action, game_sim "pause"), the pregame view on a changed pick (game_day), and
// play_next_game through a regular-season week; with the step's parts timed apart.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/save_db.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "app/gameday/game_view.hpp"
#include "app/gameday/game_view_json.hpp"
#include "app/gameday/live_game_store.hpp"
#include "app/gameday/live_replay.hpp"
#include "app/lib/reply_json.hpp"
#include "app/lib/session.hpp"
#include "app/save/game_row.hpp"
#include "app/saves/new_save.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/stats/team_season_lines.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"
#include "bench/command_bench.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace hm::app;
namespace engine = hm::engine;
using hm::bench::call;

// 42 is 6 * 7, with days counted from 0. season_save plays up to the day before it, and the week
// benchmark stops at day 49, the Monday after.
constexpr std::int32_t kMidSeason = 42;  // the Monday of week 7
constexpr std::size_t kActions = 100;

// The old save is dropped before the new one is opened. With emplace alone, open_save_db would run
// while the old connection was still held, since arguments are evaluated before the optional
// destroys its value.
void open(Session& session, const fs::path& file) {
  session.open.reset();
  session.open.emplace(OpenSave{"bench", open_save_db(file), {}});
}

// Just the main database file is copied, so a source must have its log checkpointed into it first.
// Leftovers under the target name go beforehand: copy_file fails on an existing file, and a stale
// -wal or -shm would be paired with the new database.
fs::path fresh_copy(const fs::path& from, const char* name) {
  const fs::path work = fs::temp_directory_path() / name;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(work.string() + suffix);
  fs::copy_file(from, work);
  return work;
}

// The default universe played to week 7, the user's next game marked and played to.
const fs::path& season_save() {
  // Built on the first call and shared by every benchmark in the process, so callers work on a
  // fresh_copy and leave this file as it is.
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_gameday_bench_season.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    {
      auto db = open_save_db(p);
      insert_new_game_row(*db, "Bench", 20270101);
      build_world(*db, load_default_universe(), 20270101, kFirstSeason);
      ensure_regular_season(*db);
      db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
      run_season_days(*db, kMidSeason - 1, std::nullopt);
      // Moves the log's pages into the main file, the one part fresh_copy takes. The enclosing
      // block then closes the connection before the path is handed out.
      db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    return p;
  }();
  return path;
}

// The away side (0) bats in the top half and the home side (1) in the bottom. So top with
// user_side 1 gives true, bottom with user_side 0 gives true, and the two mixed cases give false.
bool user_fields(const json::value& view) {
  return view.at("state").at("top").as_bool() == (view.at("user_side").as_int64() == 1);
}

// The season save with the user's game started and 100 actions into it: the staff's calls,
// then pairs of switches in the field to make up the count.
const fs::path& live_save() {
  static const fs::path path = [] {
    const fs::path p = fresh_copy(season_save(), "hm_gameday_bench_live.sqlite");
    Session session;
    open(session, p);
    call(session, "play_next_game");
    json::value view = json::parse(call(session, "start_game", R"({"pick":{"starter":null,"order":null}})"));
    std::size_t count = 0;
    while (count < kActions) {
      // Staff calls move the game on and could end it before the count is reached, so from the
      // eighth inning switches fill in while the user's side is in the field. A pair needs room
      // for two: at 98 it fits and ends the loop at exactly 100, at 99 one more staff call is made
      // instead.
      const bool late = view.at("state").at("inning").as_int64() >= 8;
      if (late && user_fields(view) && count + 2 <= kActions) {
        const auto side = static_cast<std::size_t>(view.at("user_side").as_int64());
        const json::array& lineup = view.at("state").at("teams").at(side).at("lineup").as_array();
        std::int64_t a = 0, b = 0;
        // Takes the first two players in the lineup who are not the DH. Zero means not yet found,
        // so the first id goes to a and the next to b.
        for (const json::value& s : lineup) {
          if (s.at("position") == "DH") continue;
          (a == 0 ? a : b) = s.at("id").as_int64();
          if (b != 0) break;
        }
        // The middle of the action's JSON: for a = 12 and b = 34 it reads 12,"b":34 and the text
        // around it supplies the rest.
        const std::string ab = std::to_string(a) + R"(,"b":)" + std::to_string(b);
        call(session, "game_action", R"({"action":{"kind":"switch","a":)" + ab + "}}");
        // The same two players with a and b exchanged. This reply replaces the view, because the
        // next turn of the loop must judge the state after both switches.
        view = json::parse(call(session, "game_action",
                                R"({"action":{"kind":"switch","a":)" + std::to_string(b) +
                                    R"(,"b":)" + std::to_string(a) + "}}"));
        count += 2;
        continue;
      }
      view = json::parse(call(session, "game_action", R"({"action":{"kind":"staff"}})"));
      // Checked before counting, so a game that ends on the hundredth action is refused too: the
      // benchmarks need one still in progress.
      if (view.at("state").at("over").as_bool()) throw std::runtime_error("the game ended first");
      ++count;
    }
    session.open->conn->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

std::string stored_actions(SQLite::Database& db) {
  return db.execAndGet("SELECT actions FROM live_games").getString();
}

// Without a WHERE clause this writes to every row, which fits a save holding the one game that
// live_save started.
void reset_actions(SQLite::Database& db, const std::string& actions) {
  SQLite::Statement st(db, "UPDATE live_games SET actions = ?1");
  st.bind(1, actions);
  st.exec();
}

void BM_GameActionAt100(benchmark::State& state) {
  Session session;
  open(session, fresh_copy(live_save(), "hm_gameday_bench_action.sqlite"));
  SQLite::Database& db = *session.open->conn;
  const std::string actions = stored_actions(db);
  for (auto _ : state) {
    state.PauseTiming();
    // Puts the stored list back to 100 actions outside the timing, so each run measures the step
    // after the hundredth and not a game that grows with the iterations.
    reset_actions(db, actions);
    state.ResumeTiming();
    benchmark::DoNotOptimize(call(session, "game_action", R"({"action":{"kind":"staff"}})"));
  }
}
BENCHMARK(BM_GameActionAt100)->Unit(benchmark::kMillisecond);

void BM_GameSimPauseAt100(benchmark::State& state) {
  Session session;
  open(session, fresh_copy(live_save(), "hm_gameday_bench_pause.sqlite"));
  for (auto _ : state) {
    benchmark::DoNotOptimize(call(session, "game_sim", R"({"until":"pause"})"));
  }
}
BENCHMARK(BM_GameSimPauseAt100)->Unit(benchmark::kMillisecond);

// The parts of one step at 100 actions.
void BM_StepParts(benchmark::State& state) {
  Session session;
  open(session, fresh_copy(live_save(), "hm_gameday_bench_parts.sqlite"));
  SQLite::Database& db = *session.open->conn;
  const GameRow row = load_game_row(db);
  // Both dereferences rely on live_save having left a started game in the file.
  const std::int64_t id = *load_live_game_ids(db);
  const TodayGame game = *query_games(db, "id = ?1", id);
  const int part = static_cast<int>(state.range(0));
  // The record, the replay and the view are made once here as inputs, so that each case below
  // times its own part alone.
  const LiveGame live = load_live_game(db, id);
  const engine::ReplayedGame played =
      replay_todays_game(row, game, live.sides, live.user_side, live.actions, engine::PlayUntil::pause);
  const GameView view = build_game_view(db, row, game, live.sides, played.options, true);
  for (auto _ : state) {
    switch (part) {
      case 0: benchmark::DoNotOptimize(load_live_game(db, id)); break;
      case 1:
        benchmark::DoNotOptimize(replay_todays_game(row, game, live.sides, live.user_side,
                                                    live.actions, engine::PlayUntil::pause));
        break;
      case 2:
        benchmark::DoNotOptimize(build_game_view(db, row, game, live.sides, played.options, true));
        break;
      case 3: benchmark::DoNotOptimize(write_reply(serialize_game_view(view))); break;
      case 4: store_live_actions(db, id, played.actions); break;
      // Part 5. Its label places this work inside building the view, so its time is already within
      // part 2 and should not be added to the sum of the parts.
      default:
        benchmark::DoNotOptimize(team_season_lines(db, game.away_id, row.year));
        benchmark::DoNotOptimize(team_season_lines(db, game.home_id, row.year));
        break;
    }
  }
  // Indexed by the benchmark's argument, so the names, the cases and DenseRange(0, 5) must change
  // together.
  static const char* kNames[] = {"load record", "replay", "build view", "write reply",
                                 "store actions", "season lines of both teams (in build view)"};
  state.SetLabel(kNames[part]);
}
BENCHMARK(BM_StepParts)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The pregame view, the starter pick changing on every call.
void BM_GameDayPickChange(benchmark::State& state) {
  const fs::path p = fresh_copy(season_save(), "hm_gameday_bench_pregame.sqlite");
  Session session;
  open(session, p);
  // Brings the save to the user's next game without starting it, which keeps game_day on the
  // pregame view.
  call(session, "play_next_game");
  const json::value view = json::parse(call(session, "game_day", R"({"pick":{"starter":null,"order":null}})"));
  const std::string picks[] = {std::to_string(view.at("starters").at(0).as_int64()),
                               std::to_string(view.at("starters").at(1).as_int64())};
  std::size_t i = 0;
  for (auto _ : state) {
    // i++ % 2 alternates between the first two starters, so no call repeats the pick of the one
    // before.
    benchmark::DoNotOptimize(
        call(session, "game_day", R"({"pick":{"starter":)" + picks[i++ % 2] + R"(,"order":null}})"));
  }
}
BENCHMARK(BM_GameDayPickChange)->Unit(benchmark::kMillisecond);

// play_next_game through one regular-season week from its Monday: each call plays the days
// up to the user's next game, which is then played to its end untimed.
void BM_PlayNextGameWeek(benchmark::State& state) {
  std::int64_t calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Session session;
    open(session, fresh_copy(season_save(), "hm_gameday_bench_week.sqlite"));
    SQLite::Database& db = *session.open->conn;
    state.ResumeTiming();
    for (;;) {
      call(session, "play_next_game");
      ++calls;
      state.PauseTiming();
      const std::optional<std::int32_t> day = next_unplayed_day(db, kFirstSeason);
      // The week is over when no unplayed day is left in the season or the next one is day 49 or
      // later.
      const bool week_done = !day || *day >= kMidSeason + 7;
      if (!week_done) {
        call(session, "start_game", R"({"pick":{"starter":null,"order":null}})");
        call(session, "game_sim", R"({"until":"end"})");
      }
      state.ResumeTiming();
      // Leaves after the timer is running again, because the next iteration begins by pausing it.
      if (week_done) break;
    }
  }
  // The mean per week, including the last call, the one after which the week is found to be over.
  state.counters["calls"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayNextGameWeek)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
