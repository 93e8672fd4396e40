// The screens' reads on the 20-season save of twenty_season_save.hpp seven weeks into its
// next season, each the first call after a stored box line changed (medians of 5), Home's
// eight reads fired together through the dispatcher (under the one lock held alone, and on
// the read connections), and the recruiting reads and the
// signing-day clicks on a default league. Prints each table, slowest first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/dispatcher.hpp"
#include "app/lib/session.hpp"
#include "app/opening/history_warm.hpp"
#include "app/opening/open_save_slot.hpp"
#include "app/preview/season_odds.hpp"
#include "app/preview/season_preview.hpp"
#include "app/preview/season_preview_json.hpp"
#include "app/save/game_row.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/standings/team_strengths.hpp"
#include "bench/command_bench.hpp"
#include "bench/twenty_season_save.hpp"
#include "engine/schedule/calendar.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace hm::app;
using Clock = std::chrono::steady_clock;
using hm::bench::BenchPlatform;
using hm::bench::call;
using hm::bench::run;

constexpr int kRounds = 5;
constexpr std::int32_t kWeekSevenSunday = 7 * hm::engine::kDaysPerWeek - 1;

const fs::path& preseason_file() {
  static const fs::path path = [] {
    // Made once and kept; remove the file to make it again.
    const fs::path p = fs::temp_directory_path() / "hm_screen_reads_bench_pre.sqlite";
    if (!fs::exists(p)) hm::bench::build_twenty_season_save(p);
    return p;
  }();
  return path;
}

const fs::path& mid_season_file() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_screen_reads_bench.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    fs::copy_file(preseason_file(), p);
    auto db = open_save_db(p);
    ensure_regular_season(*db);
    db->exec("UPDATE game SET phase = 'regular_season'");
    run_season_days(*db, kWeekSevenSunday, std::nullopt);
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Read {
  std::string name;
  std::string args;
};

struct Timed {
  std::string label;
  double ms;
};

void print_table(const char* title, std::vector<Timed> rows, const char* how = "median of 5") {
  std::sort(rows.begin(), rows.end(), [](const Timed& a, const Timed& b) { return a.ms > b.ms; });
  std::printf("\n%s (%s, ms, slowest first)\n", title, how);
  for (const Timed& r : rows) std::printf("  %-52s %9.1f\n", r.label.c_str(), r.ms);
}

// A stored box line touched: whatever was kept from the box lines must be read again.
void touch_box_lines(SQLite::Database& db) {
  db.exec(
      "UPDATE batting_lines SET sb = sb WHERE game_id = (SELECT MAX(id) FROM games WHERE "
      "home_runs IS NOT NULL)");
}

std::vector<Read> home_reads(SQLite::Database& db) {
  const std::string year = std::to_string(db.execAndGet("SELECT year FROM game").getInt64());
  const std::string last = std::to_string(
      db.execAndGet("SELECT MAX(id) FROM games WHERE home_runs IS NOT NULL AND (home_id = 1 OR away_id = 1)")
          .getInt64());
  return {{"schedule", R"({"programId":1})"},
          {"standings", "{}"},
          {"home_week", R"({"programId":1})"},
          {"leaders", R"({"span":{"kind":"season","year":)" + year + R"(},"scope":{"kind":"program","id":1}})"},
          {"rpi_moves", R"({"week":7})"},
          {"mandate", "{}"},
          {"week_notes", R"({"week":7})"},
          {"box_score", R"({"gameId":)" + last + "}"}};
}

// Fires every read at once on a pool of eight; the time until the last one answers.
double fire_together(Session& session, const std::vector<Read>& reads) {
  static BenchPlatform platform;
  Dispatcher dispatcher(command_table(), session, platform, 8);
  std::mutex m;
  std::condition_variable done;
  std::size_t left = reads.size();
  const Clock::time_point start = Clock::now();
  for (const Read& r : reads) {
    CommandRequest request{r.name, json::parse(r.args), [&](bool ok, std::string text) {
                             if (!ok) std::fprintf(stderr, "%s: %s\n", "home read", text.c_str());
                             std::lock_guard<std::mutex> lock(m);
                             if (--left == 0) done.notify_one();
                           }};
    dispatcher.dispatch(request);
  }
  std::unique_lock<std::mutex> lock(m);
  done.wait(lock, [&] { return left == 0; });
  const double ms = ms_since(start);
  lock.unlock();
  dispatcher.join();
  return ms;
}

void BM_ScreenReads(benchmark::State& state) {
  Session session;
  install_open_save(session, "bench", open_save_db(mid_season_file()));
  SQLite::Database& db = *session.open->conn;
  std::vector<Read> reads = home_reads(db);
  const std::string next = std::to_string(
      db.execAndGet("SELECT MIN(id) FROM games WHERE home_runs IS NULL AND (home_id = 1 OR away_id = 1)").getInt64());
  const std::string player = std::to_string(
      db.execAndGet("SELECT MIN(id) FROM players WHERE status = 'rostered' AND program_id = 1").getInt64());
  for (Read r : std::vector<Read>{{"game_state", "{}"},
                                  {"roster", R"({"programId":1})"},
                                  {"lineup", "{}"},
                                  {"team_ranks", R"({"programId":1})"},
                                  {"league_team_stats", "{}"},
                                  {"season_preview", "{}"},
                                  {"team_stats", R"({"programId":1})"},
                                  {"standings_odds", "{}"},
                                  {"game_preview", R"({"gameId":)" + next + "}"},
                                  {"national_games", R"({"week":7})"},
                                  {"season_week_report", R"({"fromWeek":7,"toWeek":7})"},
                                  {"player_profile", R"({"playerId":)" + player + "}"},
                                  {"player_history", R"({"playerId":)" + player + "}"},
                                  {"program_preview", R"({"programId":2})"},
                                  {"preseason_poll", "{}"},
                                  {"coaching_career", "{}"},
                                  {"brackets", "{}"}})
    reads.push_back(r);
  // HM_BENCH_READS="a,b": only these reads, for a profile of them.
  if (const char* only = std::getenv("HM_BENCH_READS")) {
    const std::string list = std::string(",") + only + ",";
    std::erase_if(reads, [&](const Read& r) { return list.find("," + r.name + ",") == std::string::npos; });
  }
  for (auto _ : state) {
    std::vector<Timed> rows;
    for (const Read& r : reads) {
      std::vector<double> times;
      for (int i = 0; i < kRounds; ++i) {
        touch_box_lines(db);
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(call(session, r.name, r.args).data());
        times.push_back(ms_since(start));
      }
      rows.push_back({r.name, median(times)});
    }
    // The preview with no projection kept from an earlier read, as after a day's games.
    std::vector<double> fresh;
    for (int i = 0; i < kRounds; ++i) {
      touch_box_lines(db);
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(json::serialize(serialize_season_preview(build_season_preview(db, 1))).data());
      fresh.push_back(ms_since(start));
    }
    rows.push_back({"season_preview, none kept", median(fresh)});
    // The projection alone, from inputs read once: the thousand seasons of the preview.
    {
      const GameRow game = load_game_row(db);
      const ProjectionInputs inputs =
          read_projection_inputs(db, game, *kept_team_strengths(db, game.user_program_id), std::nullopt);
      std::vector<double> projecting;
      for (int i = 0; i < kRounds; ++i) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(project_inputs(inputs));
        projecting.push_back(ms_since(start));
      }
      rows.push_back({"projection alone", median(projecting)});
    }
    // The preview asked again with nothing written since: the screen opened twice.
    std::vector<double> again;
    touch_box_lines(db);
    call(session, "season_preview", "{}");
    for (int i = 0; i < kRounds; ++i) {
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(call(session, "season_preview", "{}").data());
      again.push_back(ms_since(start));
    }
    rows.push_back({"season_preview, asked again", median(again)});
    if (std::getenv("HM_BENCH_READS") == nullptr) {
      // Both ways in turn: every read under the one lock held alone, then on the read pool.
      const std::vector<Read> home = home_reads(db);
      std::vector<double> one_lock;
      std::vector<double> pooled;
      for (int i = 0; i < kRounds; ++i) {
        for (const bool pool : {false, true}) {
          set_read_pool(pool);
          touch_box_lines(db);
          (pool ? pooled : one_lock).push_back(fire_together(session, home));
        }
      }
      set_read_pool(true);
      rows.push_back({"home: eight together, one lock", median(one_lock)});
      rows.push_back({"home: eight together, pooled", median(pooled)});
    }
    print_table("twenty-season save, week 7", rows);
  }
}
BENCHMARK(BM_ScreenReads)->Unit(benchmark::kSecond)->Iterations(1);

// The save closed cleanly once after its history was read, so that it holds the kept form
// of its history as a save closed in play does; or with that form dropped.
void close_with_history_kept(const fs::path& path) {
  Session session;
  install_open_save(session, "bench", open_save_db(path));
  call(session, "leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})");
  call(session, "rushmore", R"({"scope":{"kind":"national"}})");
  call(session, "close_save", "{}");
}

void drop_kept_history(const fs::path& path) { open_save_db(path)->exec("DELETE FROM kept_history"); }

// The data folder the first boards' save is opened from, as the shells open it.
const fs::path& first_board_data() {
  static const fs::path path = fs::temp_directory_path() / "hm_first_board_data";
  return path;
}

// The save the first boards are read from, "bench" in that folder: a copy of the week-7
// save, or of the played save HM_BENCH_PLAYED_SAVE names (one the decades benchmark kept),
// whose players are twenty seasons' recruits where the week-7 save's repeat one season's.
const fs::path& first_board_file() {
  static const fs::path path = []() -> fs::path {
    const char* played = std::getenv("HM_BENCH_PLAYED_SAVE");
    const fs::path from = played == nullptr ? mid_season_file() : fs::path(played);
    const fs::path p = first_board_data() / "saves" / "bench.sqlite";
    fs::remove_all(first_board_data());
    fs::create_directories(p.parent_path());
    fs::copy_file(from, p);
    return p;
  }();
  return path;
}

// The save opened by open_save, as the shells open it: with the check of its file running
// in the background.
void open_first_board_save(Session& session) {
  static BenchPlatform platform(first_board_data());
  first_board_file();
  run(session, platform, "open_save", R"({"id":"bench"})");
}

// The first history board after open_save (each read the first call after its own
// opening, median of 5), asked for at once and after two seconds on Home, while the kept
// history is read and the file checked in the background; the career board also with
// nothing read beforehand, and both career boards from a save without the kept form (one
// closed before it was kept); and close_save right after the open.
void BM_FirstBoardAfterOpen(benchmark::State& state) {
  const std::vector<Read> boards = {
      {"leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})"},
      {"leaders", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"}})"},
      {"leaders", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"conference","id":1}})"},
      {"leaderboard", R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"HR","pitching":false})"},
      {"leaderboard", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"},"stat":"WAR","pitching":false})"},
      {"leaderboard", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"program","id":1},"stat":"AVG","pitching":false})"},
      {"rushmore", R"({"scope":{"kind":"national"}})"},
      {"rushmore_candidates", "{}"},
      {"records_meta", "{}"},
  };
  auto label_of = [](const Read& r) {
    std::string label = r.name;
    for (const char* word : {"career", "best_seasons", "national", "conference", "program", "HR", "AVG", "WAR"}) {
      if (r.args.find(std::string("\"") + word + "\"") != std::string::npos) label += std::string(" ") + word;
    }
    return label;
  };
  // HM_BENCH_BOARDS="a,b": only the boards whose labels hold one of these, and with
  // HM_BENCH_IDLE_MS=n only after that idle time, for a profile.
  std::vector<int> idle_times = {0, 2000};
  if (const char* idle = std::getenv("HM_BENCH_IDLE_MS")) idle_times = {std::atoi(idle)};
  std::vector<Read> chosen = boards;
  if (const char* only = std::getenv("HM_BENCH_BOARDS")) {
    std::erase_if(chosen, [&](const Read& r) {
      for (std::string_view list = only; !list.empty();) {
        const std::size_t comma = list.find(',');
        if (label_of(r).find(list.substr(0, comma)) != std::string::npos) return false;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
      }
      return true;
    });
  }
  for (auto _ : state) {
    std::vector<Timed> rows;
    auto first_call = [&](const Read& r, bool warm, int idle_ms) {
      std::vector<double> times;
      for (int i = 0; i < kRounds; ++i) {
        set_history_warm(warm);
        Session session;
        open_first_board_save(session);
        std::this_thread::sleep_for(std::chrono::milliseconds(idle_ms));
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(call(session, r.name, r.args).data());
        times.push_back(ms_since(start));
      }
      set_history_warm(true);
      return median(times);
    };
    close_with_history_kept(first_board_file());
    for (const Read& r : chosen) {
      for (const int idle_ms : idle_times) {
        rows.push_back({label_of(r) + ", after " + std::to_string(idle_ms) + " ms", first_call(r, true, idle_ms)});
      }
    }
    if (chosen.size() == boards.size() && idle_times.size() > 1) {
      rows.push_back({label_of(boards[0]) + ", not read before", first_call(boards[0], false, 0)});
    }
    if (chosen.size() == boards.size()) {
      drop_kept_history(first_board_file());
      for (const std::size_t b : {std::size_t{0}, std::size_t{3}}) {
        rows.push_back({label_of(boards[b]) + ", no kept form, at once", first_call(boards[b], true, 0)});
      }
      close_with_history_kept(first_board_file());
    }
    // The next category picked on the Leaderboards screen: a board asked right after
    // another, two seconds after opening, with nothing written between.
    {
      const Read hr = {"leaderboard", R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"HR","pitching":false})"};
      const Read rbi = {"leaderboard", R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"RBI","pitching":false})"};
      std::vector<double> times;
      for (int i = 0; i < kRounds; ++i) {
        Session session;
        open_first_board_save(session);
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        call(session, hr.name, hr.args);
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(call(session, rbi.name, rbi.args).data());
        times.push_back(ms_since(start));
      }
      rows.push_back({"leaderboard career national RBI, right after HR", median(times)});
    }
    // Leaving the save at once, while its history is read and its file checked.
    {
      std::vector<double> times;
      for (int i = 0; i < kRounds; ++i) {
        Session session;
        open_first_board_save(session);
        const Clock::time_point start = Clock::now();
        call(session, "close_save", "{}");
        times.push_back(ms_since(start));
      }
      rows.push_back({"close_save at once after open_save", median(times)});
    }
    print_table("first history board after open_save", rows);
  }
}
BENCHMARK(BM_FirstBoardAfterOpen)->Unit(benchmark::kSecond)->Iterations(1);

// Seven weeks of the next season played one day at a time and as one run, with the
// triggers that keep the line totals and without them (on a copy), for what the upkeep costs.
void BM_SevenWeeks(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<Timed> rows;
    for (const bool keep : {true, false}) {
      for (const bool by_day : {true, false}) {
        const fs::path p = fs::temp_directory_path() / "hm_screen_reads_bench_weeks.sqlite";
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
        fs::copy_file(preseason_file(), p);
        auto db = open_save_db(p);
        if (!keep) {
          SQLite::Statement triggers(*db, "SELECT name FROM sqlite_schema WHERE type = 'trigger'");
          std::vector<std::string> names;
          while (triggers.executeStep()) names.push_back(triggers.getColumn(0).getString());
          for (const std::string& name : names) db->exec("DROP TRIGGER " + name);
        }
        ensure_regular_season(*db);
        db->exec("UPDATE game SET phase = 'regular_season'");
        const Clock::time_point start = Clock::now();
        if (by_day) {
          for (std::int32_t day = 0; day <= kWeekSevenSunday; ++day) run_season_days(*db, day, std::nullopt);
        } else {
          run_season_days(*db, kWeekSevenSunday, std::nullopt);
        }
        rows.push_back({std::string(keep ? "kept" : "no triggers") + (by_day ? ", day by day" : ", one run"),
                        ms_since(start)});
      }
    }
    print_table("seven weeks of games", rows, "one run each");
  }
}
BENCHMARK(BM_SevenWeeks)->Unit(benchmark::kSecond)->Iterations(1);

// A default league in recruiting week 1 with program 1 the user's.
struct RecruitingSave {
  hm::bench::BenchFolder folder{"hm-screen-reads-bench"};
  BenchPlatform platform{folder.path};
  Session session;

  RecruitingSave() {
    run(session, platform, "create_save", R"({"name":"Signing","universe":null,"rules":null})");
    run(session, platform, "choose_program",
        R"({"programId":1,"firstName":"Pat","lastName":"Doe","recruiting":34,"scouting":33,"development":33})");
    session.open->conn->exec("UPDATE game SET phase = 'roster_attrition'");
    run(session, platform, "advance");
  }
  std::string cmd(const std::string& name, const std::string& args = "{}") {
    return run(session, platform, name, args);
  }
  std::int64_t week() { return session.open->conn->execAndGet("SELECT recruiting_week FROM game").getInt64(); }
};

double timed(RecruitingSave& save, const std::string& name, const std::string& args = "{}") {
  const Clock::time_point start = Clock::now();
  benchmark::DoNotOptimize(save.cmd(name, args).data());
  return ms_since(start);
}

void BM_RecruitingReads(benchmark::State& state) {
  RecruitingSave save;
  for (auto _ : state) {
    std::vector<Timed> rows;
    for (const char* name : {"recruits", "class_rankings", "recruiting_state"}) {
      std::vector<double> times;
      for (int i = 0; i < kRounds; ++i) times.push_back(timed(save, name));
      rows.push_back({name, median(times)});
    }
    std::vector<double> suggest;
    for (int i = 0; i < kRounds; ++i) {
      save.session.open->conn->exec("DELETE FROM recruit_favorites");
      suggest.push_back(timed(save, "suggest_targets"));
    }
    rows.push_back({"suggest_targets", median(suggest)});

    // The staff pitches each week, so the user's program leads recruits on signing day.
    for (int week = 1; week <= 4; ++week) {
      save.cmd("auto_recruit_week");
      save.cmd("end_recruiting_week");
    }
    std::vector<double> clicks;
    while (save.week() == 5) {
      const json::value st = json::parse(save.cmd("recruiting_state"));
      const std::string picks = json::serialize(st.at("recommended_signings"));
      clicks.push_back(timed(save, "sign_recruits", R"({"recruitIds":)" + picks + "}"));
    }
    state.counters["clicks"] = static_cast<double>(clicks.size());
    if (!clicks.empty()) rows.push_back({"sign_recruits click", median(clicks)});
    print_table("default league, recruiting", rows);
  }
}
BENCHMARK(BM_RecruitingReads)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
