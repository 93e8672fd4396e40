// The season screens' read commands and the lineup view on the default universe in the last
// week of the regular season (played through its Thursday, the weekend still to come), and
// brackets in the postseason, each as the shell calls it; with the team season lines that
// the lineup view and the game view sum, cold (after a change to the box lines) and warm.
// Then the 20-season save's Sim Week and its report, and Play Next Game and its pregame,
// each command timed as the page sends it (median of 5, each on a fresh copy).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/save_db.hpp"
#include "app/lib/session.hpp"
#include "app/saves/new_save.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/stats/team_season_lines.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"
#include "app/achievements/achievement_checker.hpp"
#include "app/game_state/game_state.hpp"
#include "app/opening/open_save_slot.hpp"
#include "bench/command_bench.hpp"
#include "bench/twenty_season_save.hpp"
#include "engine/schedule/calendar.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace hm::app;
namespace engine = hm::engine;
using hm::bench::call;

constexpr std::int32_t kLastThursday =
    (engine::kRegularSeasonWeeks - 1) * engine::kDaysPerWeek + engine::kFriday - 1;
constexpr std::int64_t kUser = 1;

void remove_save(const fs::path& p) {
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
}

const fs::path& late_season_file() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_season_views_bench.sqlite";
    remove_save(p);
    auto db = open_save_db(p);
    insert_new_game_row(*db, "Bench", 20270101);
    build_world(*db, load_default_universe(), 20270101, kFirstSeason);
    ensure_regular_season(*db);
    db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
    run_season_days(*db, kLastThursday, std::nullopt);
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

// One session on the late-season save for every benchmark that only reads.
Session& late_season() {
  static Session session;
  if (!session.open) session.open.emplace(OpenSave{"bench", open_save_db(late_season_file()), {}});
  return session;
}

std::int64_t first_id(Session& s, const char* sql) {
  return s.open->conn->execAndGet(sql).getInt64();
}

void BM_Command(benchmark::State& state, const char* name, std::string args) {
  Session& session = late_season();
  if (args == "played") {
    args = R"({"gameId":)" +
           std::to_string(first_id(session,
                                   "SELECT MAX(id) FROM games WHERE home_runs IS NOT NULL AND "
                                   "(home_id = 1 OR away_id = 1)")) +
           "}";
  } else if (args == "next") {
    args = R"({"gameId":)" +
           std::to_string(first_id(session,
                                   "SELECT id FROM games WHERE home_runs IS NULL AND "
                                   "(home_id = 1 OR away_id = 1) ORDER BY day, id LIMIT 1")) +
           "}";
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string reply = call(session, name, args);
    bytes = reply.size();
    benchmark::DoNotOptimize(reply.data());
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_Command, lineup, "lineup", "{}")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, home_week, "home_week", R"({"programId":1})")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, schedule, "schedule", R"({"programId":1})")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, national_games, "national_games", R"({"week":13})")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, box_score, "box_score", "played")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, game_preview, "game_preview", "next")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, brackets_regular_season, "brackets", "{}")
    ->Unit(benchmark::kMillisecond);

// The lineup view's first call after a day's games were stored: the live year's league
// totals behind its WAR are summed again.
void BM_LineupAfterAWrite(benchmark::State& state) {
  Session& session = late_season();
  for (auto _ : state) {
    state.PauseTiming();
    session.open->conn->exec(
        "UPDATE batting_lines SET sb = sb WHERE game_id = (SELECT MIN(id) FROM games "
        "WHERE home_runs IS NOT NULL)");
    state.ResumeTiming();
    benchmark::DoNotOptimize(call(session, "lineup").data());
  }
}
BENCHMARK(BM_LineupAfterAWrite)->Unit(benchmark::kMillisecond);

// The first of the postseason's games played: every conference bracket seeded and open.
void BM_BracketsInThePostseason(benchmark::State& state) {
  const fs::path p = fs::temp_directory_path() / "hm_season_views_bench_post.sqlite";
  remove_save(p);
  fs::copy_file(late_season_file(), p);
  Session session;
  session.open.emplace(OpenSave{"bench", open_save_db(p), {}});
  call(session, "sim", R"({"scope":"phase"})");
  call(session, "advance");
  call(session, "sim", R"({"scope":"day"})");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string reply = call(session, "brackets");
    bytes = reply.size();
    benchmark::DoNotOptimize(reply.data());
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BracketsInThePostseason)->Unit(benchmark::kMillisecond);

// The user's season lines on every call (the lineup view's share), and both teams' lines
// after a box line changed each time, so nothing summed before can be reused.
void BM_TeamSeasonLines(benchmark::State& state) {
  SQLite::Database& db = *late_season().open->conn;
  const bool cold = state.range(0) == 1;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      db.exec("UPDATE batting_lines SET sb = sb WHERE game_id = (SELECT MIN(id) FROM games "
              "WHERE home_runs IS NOT NULL)");
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(team_season_lines(db, kUser, kFirstSeason));
  }
  state.SetLabel(cold ? "cold" : "warm");
}
BENCHMARK(BM_TeamSeasonLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The 20-season save started by commands and played to week 6, its last week's report read
// (so the odds of that week are stored), as the page leaves it before a Sim Week click.
const fs::path& twenty_season_week_six() {
  static const fs::path path = [] {
    const fs::path pre = fs::temp_directory_path() / "hm_season_views_bench_twenty_pre.sqlite";
    const fs::path p = fs::temp_directory_path() / "hm_season_views_bench_twenty.sqlite";
    hm::bench::build_twenty_season_save(pre);
    remove_save(p);
    fs::copy_file(pre, p);
    Session session;
    install_open_save(session, "bench", open_save_db(p));
    call(session, "advance");
    call(session, "sim", R"({"scope":{"to_week":6}})");
    const std::int64_t day = first_id(session, "SELECT MAX(day) FROM games WHERE home_runs IS NOT NULL");
    const std::string week = std::to_string(engine::week_of_day(static_cast<std::int32_t>(day)));
    call(session, "season_week_report", R"({"fromWeek":)" + week + R"(,"toWeek":)" + week + "}");
    session.open->conn->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    session.open.reset();
    return p;
  }();
  return path;
}

using BenchClock = std::chrono::steady_clock;

// Each command of `steps` in turn on a fresh copy of the week-6 save, five times; the
// median of each. A step's args "report" reads the week the last step played.
void time_steps(const char* title, const std::vector<std::pair<std::string, std::string>>& steps) {
  std::map<std::string, std::vector<double>> times;
  std::vector<std::string> order;
  for (int round = 0; round < 5; ++round) {
    const fs::path p = fs::temp_directory_path() / "hm_season_views_bench_twenty_run.sqlite";
    remove_save(p);
    fs::copy_file(twenty_season_week_six(), p);
    Session session;
    install_open_save(session, "bench", open_save_db(p));
    for (const auto& [name, given] : steps) {
      std::string args = given;
      if (args == "report") {
        const std::int64_t day =
            first_id(session, "SELECT MAX(day) FROM games WHERE home_runs IS NOT NULL AND stage = 'regular'");
        const std::string week = std::to_string(engine::week_of_day(static_cast<std::int32_t>(day)));
        args = R"({"fromWeek":)" + week + R"(,"toWeek":)" + week + "}";
      }
      const BenchClock::time_point start = BenchClock::now();
      benchmark::DoNotOptimize(call(session, name, args).data());
      const double ms = std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
      const std::string label = name + " " + given;
      if (round == 0) order.push_back(label);
      times[label].push_back(ms);
    }
  }
  std::printf("\n%s (median of 5, ms)\n", title);
  for (const std::string& label : order) {
    std::vector<double>& v = times[label];
    std::sort(v.begin(), v.end());
    std::printf("  %-36s %9.1f\n", label.c_str(), v[v.size() / 2]);
  }
}

void BM_SimWeekAndReport(benchmark::State& state) {
  for (auto _ : state) {
    time_steps("twenty-season save, Sim Week from week 6",
               {{"sim", R"({"scope":"week"})"},
                {"season_week_report", "report"},
                {"team_ranks", R"({"programId":1})"},
                {"standings", "{}"},
                {"standings_odds", "{}"},
                {"season_preview", "{}"}});
  }
}
BENCHMARK(BM_SimWeekAndReport)->Unit(benchmark::kSecond)->Iterations(1);

// The parts of the week's sim on the same save: the day runner's own times (sides and
// games summed over its threads), the whole run, and the two steps the command adds.
void BM_SimWeekParts(benchmark::State& state) {
  const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  for (auto _ : state) {
    std::map<std::string, std::vector<double>> parts;
    for (int round = 0; round < 5; ++round) {
      const fs::path p = fs::temp_directory_path() / "hm_season_views_bench_twenty_run.sqlite";
      remove_save(p);
      fs::copy_file(twenty_season_week_six(), p);
      Session session;
      install_open_save(session, "bench", open_save_db(p));
      SQLite::Database& db = *session.open->conn;
      const std::int32_t first = static_cast<std::int32_t>(
          first_id(session, "SELECT MIN(day) FROM games WHERE home_runs IS NULL AND stage = 'regular'"));
      DayRunTimes times;
      DayRunOptions options;
      options.times = &times;
      BenchClock::time_point start = BenchClock::now();
      run_season_days(db, 7 * (first / 7) + 6, std::nullopt, options);
      parts["run_season_days"].push_back(ms(BenchClock::now() - start));
      parts["  sides (summed)"].push_back(ms(times.sides));
      parts["  simulate (summed)"].push_back(ms(times.simulate));
      parts["  store"].push_back(ms(times.store));
      parts["  commit"].push_back(ms(times.commit));
      parts["  games"].push_back(static_cast<double>(times.games));
      start = BenchClock::now();
      check_achievements(*session.open);
      parts["check_achievements"].push_back(ms(BenchClock::now() - start));
      start = BenchClock::now();
      benchmark::DoNotOptimize(build_game_state(db, "bench"));
      parts["build_game_state"].push_back(ms(BenchClock::now() - start));
    }
    std::printf("\ntwenty-season save, the parts of a week's sim from week 6 (median of 5, ms)\n");
    for (auto& [label, v] : parts) {
      std::sort(v.begin(), v.end());
      std::printf("  %-36s %9.1f\n", label.c_str(), v[v.size() / 2]);
    }
  }
}
BENCHMARK(BM_SimWeekParts)->Unit(benchmark::kSecond)->Iterations(1);

void BM_PlayNextGameAndPregame(benchmark::State& state) {
  for (auto _ : state) {
    time_steps("twenty-season save, Play Next Game from week 6",
               {{"play_next_game", "{}"},
                {"game_day", R"({"pick":{"starter":null,"order":null}})"},
                {"lineup", "{}"}});
  }
}
BENCHMARK(BM_PlayNextGameAndPregame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
