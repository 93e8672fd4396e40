// The commands registered as reads: each, with the arguments its screen sends, answers on
// a read-only connection of the pool exactly what it answers on the save's own connection,
// and never tries to write (at several phases of a small league); and reads fired together
// with sims each see the save as one write left it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/save_db.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/dispatcher.hpp"
#include "app/lib/session.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/records/kept_leader_lines.hpp"
#include "app/services/data_folder.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/kept_reads_walk.hpp"
#include "tests/support/season_walk.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

// What the read connections were asked to change in the save file.
struct WriteAttempts {
  // Held while `seen` is added to or read, because read connections on several dispatcher threads
  // can report at the same time.
  std::mutex mutex;
  std::vector<std::string> seen;
  std::string command;  // the command running, for the report
};

// A virtual table declared on first use (json_each) parses an UPDATE of the schema table that
// never runs; real schema changes come as their own actions.
bool main_write(int action, const char* table, const char* db_name) {
  // Only the save's own schema counts. Actions on temp or attached databases, and those SQLite
  // reports without a database name, are let through.
  if (db_name == nullptr || std::string(db_name) != "main") return false;
  if (action == SQLITE_UPDATE && table != nullptr && std::string(table) == "sqlite_master") return false;
  // The list names what a read may do, so a code not on it, such as an insert, a delete or a table
  // creation, counts as a write.
  switch (action) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_PRAGMA:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE:
      return false;
    default:
      return true;
  }
}

// SQLite calls this while it prepares a statement, so a write is noted even if the statement is
// never run or is then refused by the read-only connection. It returns SQLITE_OK each time, so
// that watching changes no reply; the failure is raised later from `seen`.
int record_writes(void* user, int action, const char* first, const char* second, const char* db_name,
                  const char* trigger) {
  auto* attempts = static_cast<WriteAttempts*>(user);
  if (main_write(action, first, db_name)) {
    std::lock_guard<std::mutex> lock(attempts->mutex);
    attempts->seen.push_back(attempts->command + ": action " + std::to_string(action) + " on " +
                             (first != nullptr ? first : "?") + " " +
                             (second != nullptr ? second : "") + " " + (trigger != nullptr ? trigger : ""));
  }
  return SQLITE_OK;
}

// The ids the screens would send, from the save as it stands.
struct Ids {
  std::int64_t program = 0, rival = 0, conference = 0, player = 0, game = 0, coach = 0, recruit = 0;
  std::int64_t year = 0, closed_year = 0, week = 1;
};

// Gives 0 both when there is no row and when the value is null. The second case matters for
// aggregates: MAX over an empty table still yields one row, holding null.
std::int64_t first_or_zero(SQLite::Database& db, const std::string& sql) {
  SQLite::Statement q(db, sql);
  return q.executeStep() && !q.getColumn(0).isNull() ? q.getColumn(0).getInt64() : 0;
}

Ids ids_of(SQLite::Database& db, const json::value& state) {
  Ids ids;
  ids.program = state.at("user_program_id").as_int64();
  const std::string p = std::to_string(ids.program);
  ids.rival = first_or_zero(db, "SELECT id FROM programs WHERE id <> " + p + " ORDER BY id");
  ids.conference = first_or_zero(db, "SELECT conference_id FROM programs WHERE id = " + p);
  ids.player = first_or_zero(db, "SELECT id FROM players WHERE program_id = " + p + " ORDER BY id");
  // `home_runs IS NULL` is 0 for a game with a score and 1 without, so scored games sort first,
  // the highest id among them leading. Before any game is scored, the highest id of the unscored
  // ones is taken.
  ids.game = first_or_zero(db, "SELECT id FROM games WHERE home_id = " + p + " OR away_id = " + p +
                                   " ORDER BY home_runs IS NULL, id DESC");
  ids.coach = first_or_zero(db, "SELECT id FROM coaches WHERE program_id = " + p + " ORDER BY id");
  ids.recruit = first_or_zero(db, "SELECT id FROM players WHERE status = 'recruit' ORDER BY id");
  ids.year = state.at("year").as_int64();
  ids.closed_year = first_or_zero(db, "SELECT MAX(year) FROM seasons");
  // Until a season is stored the query gives 0, so the current year stands in and the calls still
  // carry a real year.
  if (ids.closed_year == 0) ids.closed_year = ids.year;
  // The week may be something other than an integer, in which case the default of 1 stays. A week
  // of 0 is raised to 1.
  if (state.at("week").is_int64()) ids.week = std::max<std::int64_t>(1, state.at("week").as_int64());
  return ids;
}

std::string n(std::int64_t v) { return std::to_string(v); }

// Each read command's calls as its screens make them.
std::map<std::string, std::vector<std::string>> read_calls(const Ids& i) {
  // The pieces are spliced into larger argument texts, so each must be a complete JSON object by
  // itself: a program id of 12 gives {"programId":12}.
  const std::string program = R"({"programId":)" + n(i.program) + "}";
  const std::string national = R"({"kind":"national"})";
  const std::string own = R"({"kind":"program","id":)" + n(i.program) + "}";
  const std::string season = R"({"kind":"season","year":)" + n(i.year) + "}";
  const std::string career = R"({"kind":"career"})";
  // The keys must cover every command the table marks as a read, or compare_every_read fails at
  // the missing name. A key that is not registered as a read is passed over silently there.
  return {
      {"game_state", {"{}"}},
      {"awards", {R"({"year":)" + n(i.closed_year) + "}"}},
      {"program_honors", {program}},
      {"history_timeline", {"{}"}},
      {"leaders",
       {R"({"span":)" + season + R"(,"scope":)" + own + "}", R"({"span":)" + career + R"(,"scope":)" + national + "}",
        R"({"span":{"kind":"best_seasons"},"scope":)" + national + "}"}},
      {"leaderboard",
       {R"({"span":)" + career + R"(,"scope":)" + national + R"(,"stat":"hr","pitching":false})",
        R"({"span":)" + season + R"(,"scope":)" + own + R"(,"stat":"era","pitching":true})"}},
      {"rivals", {program}},
      {"rivalry_series", {R"({"programId":)" + n(i.program) + R"(,"rivalId":)" + n(i.rival) + "}"}},
      {"conference_summary", {"{}"}},
      {"program_history", {program}},
      {"season_review", {"{}"}},
      {"conference_history", {R"({"conferenceId":)" + n(i.conference) + "}"}},
      {"program_ledger", {"{}"}},
      {"records_meta", {"{}"}},
      {"training", {"{}"}},
      {"home_week", {program}},
      {"national_games", {R"({"week":)" + n(i.week) + "}"}},
      {"box_score", {R"({"gameId":)" + n(i.game) + "}"}},
      {"game_preview", {R"({"gameId":)" + n(i.game) + "}"}},
      {"brackets", {"{}"}},
      {"schedule", {program}},
      {"week_notes", {R"({"week":)" + n(i.week) + "}"}},
      {"player_profile", {R"({"playerId":)" + n(i.player) + "}"}},
      {"player_history", {R"({"playerId":)" + n(i.player) + "}"}},
      {"hometown_map", {program}},
      {"program_preview", {program}},
      {"list_programs", {"{}"}},
      {"roster", {program}},
      {"player_ratings", {"{}"}},
      {"lineup", {"{}"}},
      {"evaluation", {"{}"}},
      {"coaching_career", {"{}"}},
      {"coach_history", {R"({"coachId":)" + n(i.coach) + "}"}},
      {"mandate", {"{}"}},
      {"recruiting_week_report", {"{}"}},
      {"recruits", {"{}"}},
      {"recruit_shortlist", {R"({"also":[)" + n(i.recruit) + "]}"}},
      {"recruit", {R"({"id":)" + n(i.recruit) + "}"}},
      {"class_rankings", {"{}"}},
      {"recruiting_state", {"{}"}},
      {"coach_market", {"{}"}},
      {"budget", {"{}"}},
      {"preseason_poll", {R"({"year":null})"}},
      {"rpi_moves", {R"({"week":)" + n(i.week) + "}"}},
      {"standings", {"{}"}},
      {"rushmore", {R"({"scope":)" + national + "}", R"({"scope":)" + own + "}"}},
      {"rushmore_candidates", {"{}"}},
      {"rushmore_carvings", {R"({"year":)" + n(i.closed_year) + "}"}},
      {"development_report", {program}},
      {"position_board", {"{}"}},
      {"team_ranks", {program}},
      {"league_team_stats", {R"({"season":)" + n(i.year) + "}"}},
      {"team_stats", {program}},
      {"league_rules", {"{}"}},
      {"season_preview", {"{}"}},
      {"promotions", {program}},
  };
}

// Plays one small league through its phases and keeps `state` in step with it, so that the ids
// sent always come from the save as it stands. The order of the fields matters: members are
// destroyed in reverse, so `walk` and its connections go before `attempts`, which the recorder
// points to, and before the folder that holds the files.
class ReadCommands : public ::testing::Test {
 protected:
  ReadCommands() {
    // The data folder is remembered outside the fixture, so what an earlier test recorded is
    // cleared before this test's folder is set.
    app::reset_data_folder_for_tests();
    app::record_data_folder(dir.path());
    walk = std::make_unique<KeptReadsWalk>(dir.path(), small_create_args("Main"), small_create_args("Other"));
    state = walk->state();
    watch_readers();
  }
  // Puts the switch back on even when a test was left by an exception between turning it off and
  // on, so that later tests do not run without the pool.
  ~ReadCommands() override { app::set_read_pool(true); }

  // The open save's pool, its connections opened with the write recorder set.
  void watch_readers() {
    const std::string path = walk->session.open->conn->getFilename();
    // Replaces the whole pool, so it must run while no read is using the old one, and again after
    // each open_save whose reads are to be watched, since the recorder belongs to the connections
    // opened here.
    walk->session.open->readers = std::make_unique<app::ReadPool>(
        [this, path] {
          auto db = app::open_save_reader(path);
          // SQLite keeps the bare pointer to `attempts` for as long as the connection lives.
          sqlite3_set_authorizer(db->getHandle(), record_writes, &attempts);
          return db;
        },
        app::kReadConnections);
  }

  // Every read command on the pool and on the save's own connection, compared.
  void compare_every_read(const std::string& when) {
    SCOPED_TRACE(when);
    // Looked up afresh at each phase, since players, games and recruits come and go as the league
    // moves on.
    const Ids ids = ids_of(*walk->session.open->conn, state);
    const auto calls = read_calls(ids);
    for (const app::CommandSpec& spec : app::command_table().specs()) {
      if (spec.access != app::CommandAccess::Read) continue;
      const auto found = calls.find(spec.name);
      // A failed ASSERT leaves only this function; the test goes on to its next phase.
      ASSERT_NE(found, calls.end()) << spec.name << " is a read without its calls here";
      for (const std::string& args : found->second) {
        attempts.command = spec.name + " " + args;
        // The same call is made twice with nothing written in between, first on the pool and then
        // on the save's own connection, so a difference can come only from where it ran.
        app::set_read_pool(true);
        const std::string pooled = walk->reply(spec.name, args);
        app::set_read_pool(false);
        const std::string alone = walk->reply(spec.name, args);
        app::set_read_pool(true);
        EXPECT_EQ(pooled, alone) << spec.name << " " << args;
        // `rfind(x, 0) == 0` asks whether the text starts with x. Only replies that are an object
        // or an array are counted; a refusal in plain text is not.
        answered += pooled.rfind("{", 0) == 0 || pooled.rfind("[", 0) == 0 ? 1 : 0;
      }
    }
    // Without this, a pool that was never used would compare the save's own connection with itself
    // and pass.
    EXPECT_GT(walk->session.open->readers->opened(), 0u) << "the reads ran on the pool";
    std::lock_guard<std::mutex> lock(attempts.mutex);
    for (const std::string& w : attempts.seen) ADD_FAILURE() << "write on a read connection: " << w;
    // Emptied so that a write is reported for the phase it happened in and not again for the next.
    attempts.seen.clear();
  }

  // Plays phase after phase until the named one begins, and plays nothing if the league is there
  // already. From development, asking for regular_season therefore runs on into the next year. The
  // limit of 20 turns a phase that never comes into a failure rather than an endless loop.
  void play_to(const std::string& phase) {
    const CommandRunner run = [&](std::string_view name, const std::string& args) { return walk->ok(name, args); };
    for (int guard = 0; guard < 20 && state.at("phase").as_string() != phase; ++guard) {
      state = play_phase(run, std::move(state));
    }
    ASSERT_EQ(state.at("phase").as_string(), phase);
  }

  TempDir dir;
  WriteAttempts attempts;
  std::unique_ptr<KeptReadsWalk> walk;
  json::value state;  // the game state as the last write answered it
  std::size_t answered = 0;
};

TEST_F(ReadCommands, EveryReadAnswersOnTheReadConnectionsAsAloneAndNeverWrites) {
  compare_every_read("preseason");
  play_to("regular_season");
  // A week is played first so that box scores, standings and leaders have games to draw on.
  state = walk->ok("sim", R"({"scope":"week"})");
  compare_every_read("a week into the season");
  play_to("postseason");
  compare_every_read("postseason");
  play_to("recruiting");
  compare_every_read("recruiting");
  play_to("development");
  compare_every_read("development");
  play_to("regular_season");
  state = walk->ok("sim", R"({"scope":"day"})");
  compare_every_read("the next season, a season closed");
  walk->ok("close_save");
  state = walk->ok("open_save", R"({"id":"main"})");
  // Opening the save again made a new pool without the recorder, so it is set once more before the
  // reads are compared.
  watch_readers();
  compare_every_read("reopened");
  // Two equal refusals also pass the comparison, so this floor keeps the test from succeeding on
  // error texts alone. The table holds 60 calls and seven phases are compared, which makes 420
  // replies at most.
  EXPECT_GT(answered, 300u) << "most reads answered rather than refused";
}

// The screens' reads fired together with a day's sim through the dispatcher: each reply is
// the one the read gives alone before the sim or after it, never a mix.
TEST_F(ReadCommands, ReadsFiredWithSimsSeeTheSaveBeforeOrAfterEachWrite) {
  play_to("regular_season");
  // Taken once for all six days: the arguments must stay the same, or the replies before and after
  // a sim could not be compared.
  const Ids ids = ids_of(*walk->session.open->conn, state);
  const auto calls = read_calls(ids);
  std::vector<std::pair<std::string, std::string>> reads;
  for (const char* name : {"schedule", "standings", "home_week", "leaders", "rpi_moves", "mandate", "week_notes",
                           "game_state", "roster", "team_ranks", "league_team_stats", "records_meta"}) {
    for (const std::string& args : calls.at(name)) reads.emplace_back(name, args);
  }
  // Runs the reads one by one while nothing is dispatched, which gives the reference replies for
  // the save at that moment.
  auto alone = [&] {
    std::vector<std::string> out;
    for (const auto& [name, args] : reads) out.push_back(walk->reply(name, args));
    return out;
  };

  app::Dispatcher dispatcher(app::command_table(), walk->session, walk->platform, 8);
  std::vector<std::string> before = alone();
  for (int day = 0; day < 6; ++day) {
    std::mutex m;
    std::condition_variable done;
    std::size_t left = 0;
    // Sized in full beforehand, because the callbacks write through pointers to its elements and
    // growth would move them.
    std::vector<std::string> fired(reads.size() * 3);
    auto send = [&](const std::string& name, const std::string& args, std::string* into) {
      {
        std::lock_guard<std::mutex> lock(m);
        // Counted before the dispatch, since the callback may run and count down before dispatch
        // returns.
        ++left;
      }
      app::CommandRequest request{name, json::parse(args), [&, into](bool ok, std::string text) {
                                    std::lock_guard<std::mutex> lock(m);
                                    // A read's text is kept whether it succeeded or not, as a
                                    // refusal must match the reference too. Only the sim, which
                                    // passes no place for its text, fails the test here.
                                    if (into != nullptr) *into = text;
                                    if (!ok && into == nullptr) ADD_FAILURE() << "sim: " << text;
                                    // Notified with the mutex still held, so the waiting thread
                                    // cannot move on and destroy `done` during the call.
                                    if (--left == 0) done.notify_one();
                                  }};
      dispatcher.dispatch(request);
    };
    for (std::size_t round = 0; round < 3; ++round) {
      for (std::size_t r = 0; r < reads.size(); ++r) {
        send(reads[r].first, reads[r].second, &fired[round * reads.size() + r]);
      }
      // Sent after the first round, so 14 reads are queued ahead of the sim and 28 behind it.
      if (round == 0) send("sim", R"({"scope":"day"})", nullptr);
    }
    {
      std::unique_lock<std::mutex> lock(m);
      // The callbacks refer to locals of this loop, so the day may not end before the last of them
      // has run.
      done.wait(lock, [&] { return left == 0; });
    }
    const std::vector<std::string> after = alone();
    std::size_t changed = 0;
    for (std::size_t r = 0; r < reads.size(); ++r) changed += before[r] != after[r] ? 1 : 0;
    // If the sim changed no reply, `before` and `after` would be equal and the check below could
    // not tell when a read ran.
    EXPECT_GT(changed, 0u) << "the day moved some reply";
    for (std::size_t k = 0; k < fired.size(); ++k) {
      // Undoes the index used when sending: with 14 reads, read 3 of round 1 went to slot 17, and
      // 17 % 14 is 3 again.
      const std::size_t r = k % reads.size();
      EXPECT_TRUE(fired[k] == before[r] || fired[k] == after[r])
          << reads[r].first << " " << reads[r].second << " on day " << day << ":\n"
          << fired[k].substr(0, 300);
    }
    before = after;
  }
  dispatcher.join();
  std::lock_guard<std::mutex> lock(attempts.mutex);
  EXPECT_TRUE(attempts.seen.empty());
}

// The kept history lives in the open save: read in the background once the save opens,
// the same for the save's own connection and its read connections, and released with it.
TEST_F(ReadCommands, TheKeptHistoryIsWarmedOnOpenSharedByTheReadsAndReleasedWithTheSave) {
  play_to("development");
  // Closed and reopened so that the warming starts from a save with nothing kept in memory.
  walk->ok("close_save");
  state = walk->ok("open_save", R"({"id":"main"})");
  const std::int64_t year = state.at("year").as_int64();
  // Asks for the kept lines as a read or as a write would, and checks that the scope really chose
  // the matching connection. The result is null until the lines have been kept.
  auto kept_now = [&](bool read) {
    const app::ReadCallScope access(read);
    return app::with_open_save(walk->session, [&](app::OpenSave& save) {
      EXPECT_EQ(save.conn.get() != walk->session.open->conn.get(), read) << "a read runs on a read connection";
      return app::kept_leader_lines(*save.conn, year, false);
    });
  };
  std::shared_ptr<const app::KeptLeaderLines> warmed;
  // Waits at most 600 times 50 ms, about 30 seconds, for the background read.
  for (int wait = 0; wait < 600 && !warmed; ++wait) {
    warmed = kept_now(false);
    if (!warmed) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(warmed) << "the history was read without a history screen";
  EXPECT_FALSE(warmed->seasons.empty());
  // Compares pointers, not contents: both kinds of connection must share the very same object.
  EXPECT_EQ(kept_now(true), warmed);

  const std::string leaders = R"({"span":{"kind":"career"},"scope":{"kind":"national"}})";
  const std::string kept_reply = walk->reply("leaders", leaders);
  EXPECT_EQ(kept_now(true), warmed) << "the board walked the warmed lines";
  // The board must answer the same with the stamps off. The switch outlives the test, so it is
  // turned on again straight after.
  app::set_history_stamps(false);
  EXPECT_EQ(walk->reply("leaders", leaders), kept_reply);
  app::set_history_stamps(true);

  const std::weak_ptr<const app::KeptLeaderLines> held = warmed;
  // The test's own reference has to go first, or it would keep the lines alive after the save is
  // closed.
  warmed.reset();
  walk->ok("close_save");
  EXPECT_TRUE(held.expired()) << "closing the save released its kept history";
}

}  // namespace
}  // namespace hm::test
