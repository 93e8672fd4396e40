#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/achievements/pending_unlocks.hpp"
#include "app/db/save_db.hpp"
#include "app/db/wal_size.hpp"
#include "app/saves/refused_saves.hpp"
#include "app/saves/save_damage.hpp"
#include "tests/app/saves/damage_fixture.hpp"
#include "tests/support/fifo_guard.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using test::scalar;

struct OpenSaveTest : test::DamageFixture {};

using test::HeldCheck;

TEST_F(OpenSaveTest, OpensAnotherSaveAndReplacesTheOpenOne) {
  create("First");
  create("Second");
  EXPECT_EQ(open_id(), "second");
  pending_unlocks(*session.open).push_back({});

  test::Answer a = run("open_save", open_args("first"));
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(json::parse(a.text).at("save_id"), "first");
  EXPECT_EQ(open_id(), "first");
  EXPECT_TRUE(pending_unlocks(*session.open).empty());

  // Reopening the open save gives a fresh connection and drops what was pending.
  pending_unlocks(*session.open).push_back({});
  SQLite::Database* before = session.open->conn.get();
  ASSERT_TRUE(run("open_save", open_args("first")).ok);
  EXPECT_NE(session.open->conn.get(), before);
  EXPECT_TRUE(pending_unlocks(*session.open).empty());
}

TEST_F(OpenSaveTest, AFailedOpenLeavesTheOpenSaveInPlace) {
  create("Kept");
  test::write_text(save_file("broken"), "this is not a database, not even close to one");
  test::Answer broken = run("open_save", open_args("broken"));
  EXPECT_FALSE(broken.ok);
  EXPECT_EQ(broken.text, "save file is damaged: file is not a database");
  EXPECT_EQ(open_id(), "kept");

  test::Answer missing = run("open_save", open_args("nothing"));
  EXPECT_EQ(missing.text, "that save isn't in the saves folder");
  EXPECT_FALSE(fs::exists(save_file("nothing")));
  EXPECT_EQ(open_id(), "kept");
}

// The save commands answer their own failures and log none of them; game_state is polled,
// so a save it cannot read would otherwise add a line per poll.
TEST_F(OpenSaveTest, TheSaveCommandsLogNoFailure) {
  create("Kept");
  test::write_text(save_file("broken"), "this is not a database, not even close to one");
  EXPECT_FALSE(run("open_save", open_args("broken")).ok);
  EXPECT_FALSE(run("open_save", open_args("nothing")).ok);
  EXPECT_FALSE(run("delete_save", open_args("never-was")).ok);
  EXPECT_FALSE(run("create_save", test::small_create_args("Kept")).ok);
  session.open->conn->exec("UPDATE game SET rules = 'not json'");
  for (int poll = 0; poll < 3; ++poll) {
    test::Answer state = run("game_state");
    EXPECT_EQ(state.text.rfind("save file is damaged: ", 0), 0u) << state.text;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "logs" / "app.log"));
}

// A smashed page must not reach the screens as "malformed" later, after new results went
// into the file: the open refuses it before writing anything.
TEST_F(OpenSaveTest, AMalformedSaveIsRefusedUntouched) {
  create("Smashed");
  ASSERT_TRUE(run("close_save").ok);
  const std::string bytes =
      smash_page(save_file("smashed"), page_of("smashed", "SELECT rootpage FROM sqlite_schema WHERE name = 'players'"));

  test::Answer a = run("open_save", open_args("smashed"));
  EXPECT_EQ(a.text, "save file is damaged: database disk image is malformed");
  EXPECT_FALSE(session.open.has_value());
  EXPECT_EQ(test::read_text(save_file("smashed")), bytes);
  EXPECT_FALSE(fs::exists(save_file("smashed").string() + "-wal"));
  EXPECT_FALSE(fs::exists(save_file("smashed").string() + "-shm"));
}

// The list reads a few values of each save, which a smashed page elsewhere does not
// disturb; once the open has refused the file, the list says so until the file changes.
TEST_F(OpenSaveTest, TheListShowsASaveTheOpenRefusedAsDamaged) {
  create("Smashed");
  create("Fine");
  ASSERT_TRUE(run("close_save").ok);
  const std::string good = test::read_text(save_file("smashed"));
  smash_page(save_file("smashed"), page_of("smashed", "SELECT rootpage FROM sqlite_schema WHERE name = 'players'"));
  EXPECT_EQ(damaged_of("smashed"), "<healthy>");
  EXPECT_FALSE(run("open_save", open_args("smashed")).ok);
  EXPECT_EQ(damaged_of("smashed"), "save file is damaged: database disk image is malformed");
  EXPECT_EQ(damaged_of("fine"), "<healthy>");

  // The good file put back is listed and opened again.
  test::write_text(save_file("smashed"), good);
  EXPECT_EQ(damaged_of("smashed"), "<healthy>");
  EXPECT_TRUE(run("open_save", open_args("smashed")).ok);
}

// A run that did not end leaves its write-ahead log holding frames: then every page is
// checked, and a smashed leaf page, which reading the schema and each table's first page
// does not reach, refuses the file untouched.
TEST_F(OpenSaveTest, AFileLeftByARunThatDidNotEndHasEveryPageChecked) {
  create("Crashed");
  ASSERT_TRUE(run("close_save").ok);
  const std::int64_t leaf =
      page_of("crashed", "SELECT MAX(pageno) FROM dbstat WHERE name = 'players' AND pagetype = 'leaf'");
  {
    // A run still writing when it stopped: its log is copied beside the file while open.
    SQLite::Database writer(save_file("crashed").string(), SQLite::OPEN_READWRITE);
    writer.exec("PRAGMA user_version = 42");
    ASSERT_GT(fs::file_size(save_file("crashed").string() + "-wal"), 32u);
    fs::copy_file(save_file("crashed").string() + "-wal", save_file("left").string() + "-wal");
    fs::copy_file(save_file("crashed"), save_file("left"));
  }
  const std::string bytes = smash_page(save_file("left"), leaf);

  test::Answer a = run("open_save", open_args("left"));
  EXPECT_EQ(a.text, "save file is damaged: database disk image is malformed");
  EXPECT_FALSE(session.open.has_value());
  EXPECT_EQ(test::read_text(save_file("left")), bytes);
}

// A smashed leaf page of a table that later phases write (the players', which the open's
// look at each table's first page does not reach) in a save that was closed cleanly: the
// open lets it in, and the check of every page after it finds the damage before any phase
// plays into it. From then on every command answers the damage, no commit reaches the
// file, and the list and the next open say so.
TEST_F(OpenSaveTest, DamageTheOpenLetsInIsFoundBeforeItIsPlayedInto) {
  create("Smashed");
  ASSERT_TRUE(run("close_save").ok);
  const std::string bytes = smash_page(
      save_file("smashed"),
      page_of("smashed", "SELECT MAX(pageno) FROM dbstat WHERE name = 'players' AND pagetype = 'leaf'"));

  test::Answer opened = run("open_save", open_args("smashed"));
  ASSERT_TRUE(opened.ok) << opened.text;
  wait_for_damage_check(*session.open);
  const std::string damaged = "save file is damaged: database disk image is malformed";
  EXPECT_EQ(damaged_of("smashed"), damaged);
  for (const char* command : {"advance", "game_state", "standings", "league_rules"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(run(command).text, damaged);
  }
  EXPECT_THROW(session.open->conn->exec("UPDATE game SET name = 'written'"), SQLite::Exception);

  ASSERT_TRUE(run("close_save").ok);
  EXPECT_EQ(test::read_text(save_file("smashed")), bytes);
  EXPECT_EQ(damaged_of("smashed"), damaged);
  EXPECT_EQ(run("open_save", open_args("smashed")).text, damaged);
  EXPECT_FALSE(session.open.has_value());
}

// The same check of a sound save finds nothing and leaves it to be played.
TEST_F(OpenSaveTest, TheCheckAfterTheOpenPassesASoundSave) {
  create("Sound");
  ASSERT_TRUE(run("close_save").ok);
  ASSERT_TRUE(run("open_save", open_args("sound")).ok);
  wait_for_damage_check(*session.open);
  EXPECT_EQ(damaged_of("sound"), "<healthy>");
  EXPECT_TRUE(run("game_state").ok);
  session.open->conn->exec("UPDATE game SET name = 'Sound Again'");
  EXPECT_EQ(scalar(*session.open->conn, "SELECT name = 'Sound Again' FROM game"), 1);
}

// A commit of over a thousand frames that comes while the check runs waits for its
// verdict, and the log is folded after it.
TEST_F(OpenSaveTest, ALargeCommitDuringTheCheckWaitsForItAndFoldsTheLog) {
  create("Large");
  ASSERT_TRUE(run("close_save").ok);
  {
    HeldCheck held;
    ASSERT_TRUE(run("open_save", open_args("large")).ok);
    wait_for_held_damage_check(*session.open);
    SQLite::Database& writer = *session.open->conn;
    std::future<void> write = std::async(std::launch::async, [&] {
      writer.exec("CREATE TABLE filler (bytes BLOB)");
      writer.exec(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
          "INSERT INTO filler SELECT randomblob(4000) FROM n");
    });
    EXPECT_EQ(write.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    hold_damage_check(false);
    write.get();
  }
  EXPECT_EQ(scalar(*session.open->conn, "SELECT COUNT(*) FROM filler"), 2500);
  wait_for_damage_check(*session.open);
  EXPECT_LE(log_bytes("large"), static_cast<std::uintmax_t>(kWalKeptBytes));
  EXPECT_EQ(damaged_of("large"), "<healthy>");
}

// Closing the save, or opening another, while its check is held in the middle returns
// without the check having been let go: the leave stops it, and a stopped check says
// nothing of the file.
TEST_F(OpenSaveTest, LeavingASaveStopsItsCheckWithoutWaitingForIt) {
  create("Other");
  create("Left");
  ASSERT_TRUE(run("close_save").ok);
  for (const bool close : {true, false}) {
    SCOPED_TRACE(close ? "close_save" : "open_save of another");
    HeldCheck held;
    ASSERT_TRUE(run("open_save", open_args("left")).ok);
    wait_for_held_damage_check(*session.open);
    std::future<test::Answer> leave = std::async(std::launch::async, [&] {
      return close ? run("close_save") : run("open_save", open_args("other"));
    });
    const bool left_while_held = leave.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    hold_damage_check(false);
    EXPECT_TRUE(left_while_held);
    EXPECT_TRUE(leave.get().ok);
    EXPECT_EQ(open_id(), close ? "<none>" : "other");
  }
  EXPECT_EQ(damaged_of("left"), "<healthy>");
}

// Damage the check finds while the save is open is known to the next run of the program
// (a session of its own on the same folder, with what only this run holds forgotten): listed
// damaged with its reason, refused by open_save, until the file changes. Closing the
// damaged save leaves its file and its log as they were (the close's store of its kept
// history is left out: tests/app/records/stored_history_test.cpp). Deleting the save
// leaves nothing of it behind.
TEST_F(OpenSaveTest, DamageFoundWhileOpenIsKnownToTheNextRunAndClosingWritesNoLog) {
  create("Smashed");
  ASSERT_TRUE(run("close_save").ok);
  const std::string bytes = smash_page(
      save_file("smashed"),
      page_of("smashed", "SELECT MAX(pageno) FROM dbstat WHERE name = 'boosters' AND pagetype = 'leaf'"));
  const std::string damaged = "save file is damaged: database disk image is malformed";
  {
    HeldCheck held;
    ASSERT_TRUE(run("open_save", open_args("smashed")).ok);
    wait_for_held_damage_check(*session.open);
    // History read while the check waits: closing a sound save would store it.
    for (const auto& [name, args] : std::vector<std::pair<std::string, std::string>>{
             {"leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})"},
             {"leaders", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"}})"},
             {"rushmore", R"({"scope":{"kind":"national"}})"}}) {
      test::Answer read = run(name, args);
      ASSERT_TRUE(read.ok) << name << ": " << read.text;
    }
  }
  wait_for_damage_check(*session.open);
  ASSERT_EQ(damaged_of("smashed"), damaged);
  const std::string log = test::read_text(save_file("smashed").string() + "-wal");
  ASSERT_TRUE(run("close_save").ok);
  EXPECT_TRUE(test::read_text(save_file("smashed").string() + "-wal") == log) << "the log was written into";
  EXPECT_TRUE(test::read_text(save_file("smashed")) == bytes) << "the file was written into";

  forget_unwritten_refusals();
  {
    app::Session next;
    EXPECT_EQ(damaged_of("smashed", &next), damaged);
    EXPECT_EQ(test::call(next, platform, "open_save", open_args("smashed")).text, damaged);
    EXPECT_FALSE(next.open.has_value());
  }
  {
    // A file that is no longer the one found damaged is read afresh.
    app::Session next;
    fs::last_write_time(save_file("smashed"), fs::last_write_time(save_file("smashed")) + std::chrono::seconds(1));
    EXPECT_EQ(damaged_of("smashed", &next), "<healthy>");
  }
  ASSERT_TRUE(run("delete_save", open_args("smashed")).ok);
  EXPECT_TRUE(fs::is_empty(saves()));
}

TEST_F(OpenSaveTest, AFifoInPlaceOfASaveIsRefusedUnopened) {
  fs::create_directories(saves());
  test::FifoGuard pipe(save_file("pipe"));
  ASSERT_TRUE(pipe.made());
  EXPECT_EQ(run("open_save", open_args("pipe")).text, "save file is damaged: not a regular file");
  EXPECT_FALSE(pipe.finish()) << "open_save opened the FIFO";
}

TEST_F(OpenSaveTest, IdsThatLeaveTheFolderAreMissingSaves) {
  create("Kept");
  // A real save one folder up, or hidden in the folder, must not be reachable.
  fs::copy_file(save_file("kept"), dir.path() / "outside.sqlite");
  fs::copy_file(save_file("kept"), saves() / ".hidden.sqlite");
  const std::string answer = "that save isn't in the saves folder";
  const std::vector<std::string> ids = {"/etc/passwd", "../outside", "..", ".", ".hidden", "", "a/b", "a\\b", "c:d",
                                       std::string(100'000, 'a')};
  for (const std::string& id : ids) {
    SCOPED_TRACE(id.substr(0, 20));
    test::Answer a = run("open_save", open_args(id));
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, answer);
  }
  EXPECT_EQ(open_id(), "kept");
}

// A file in the folder without the game row is no save: it is refused before any
// migration, and neither it nor the folder gains anything.
TEST_F(OpenSaveTest, AFileWithoutTheGameRowIsADamagedSaveLeftAsItWas) {
  fs::create_directories(saves());
  test::write_text(save_file("empty"), "");
  test::save_at_version(save_file("schema-only"), 42);
  {
    SQLite::Database other(save_file("other").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    other.exec("PRAGMA journal_mode = WAL");
    other.exec("CREATE TABLE notes (text TEXT)");
  }
  for (const char* id : {"empty", "schema-only", "other"}) {
    SCOPED_TRACE(id);
    const std::string before = test::read_text(save_file(id));
    test::Answer a = run("open_save", open_args(id));
    EXPECT_EQ(a.text, "save file is damaged: missing game row");
    EXPECT_EQ(test::read_text(save_file(id)), before);
    EXPECT_FALSE(fs::exists(save_file(id).string() + "-wal"));
    EXPECT_FALSE(fs::exists(save_file(id).string() + "-shm"));
  }
  EXPECT_FALSE(session.open.has_value());
}

TEST_F(OpenSaveTest, OpeningAnOlderSaveBringsItUpToDateOnce) {
  fs::create_directories(saves());
  {
    auto db = test::save_at_version(save_file("old"), 23);
    test::insert_minimal_world(*db, 2030);
    db->exec("INSERT INTO coaches (program_id, first_name, last_name, role, recruiting) "
             "VALUES (1, 'Old', 'Head', 'head', 50)");
    db->exec("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
             "prestige_before, prestige_after) VALUES (1, 2028, 30, 20, 15, 10, 2, 'none', 50, 50)");
    db->exec("UPDATE game SET user_program_id = 1");
  }
  test::Answer a = run("open_save", open_args("old"));
  ASSERT_TRUE(a.ok) << a.text;
  json::object state = json::parse(a.text).as_object();
  EXPECT_EQ(state["year"], 2030);
  EXPECT_EQ(state["user_program_id"], 1);

  SQLite::Database& db = *session.open->conn;
  EXPECT_EQ(scalar(db, "PRAGMA user_version"), 44);
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM programs WHERE primary_color = '#3A3F44' "
                       "AND secondary_color = '#F2EFE6'"),
            1);
  // The user's own head coach counts from the first closed season.
  EXPECT_EQ(scalar(db, "SELECT hired_year FROM coaches WHERE program_id = 1"), 2028);
  EXPECT_EQ(scalar(db, "SELECT hire_prestige FROM coaches WHERE program_id = 1"), 50);

  // Nothing is missing any more: the second open writes no row.
  ASSERT_TRUE(run("open_save", open_args("old")).ok);
  EXPECT_EQ(scalar(*session.open->conn, "SELECT total_changes()"), 0);
}

TEST_F(OpenSaveTest, GameStateAndCloseSave) {
  EXPECT_EQ(run("game_state").text, "no save is open");
  test::Answer none = run("close_save");
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.text, "null");

  create("Open");
  test::Answer state = run("game_state");
  ASSERT_TRUE(state.ok);
  EXPECT_EQ(json::parse(state.text).at("save_id"), "open");
  EXPECT_EQ(run("close_save").text, "null");
  EXPECT_FALSE(session.open.has_value());
  EXPECT_EQ(run("game_state").text, "no save is open");
  EXPECT_TRUE(fs::exists(save_file("open")));
}

TEST_F(OpenSaveTest, DeleteSaveRefusesTheOpenSaveAndIdsThatAreNotSlugs) {
  create("Gone Soon");
  EXPECT_EQ(run("delete_save", open_args("gone-soon")).text, "close this save before deleting it");
  EXPECT_TRUE(fs::exists(save_file("gone-soon")));
  EXPECT_FALSE(fs::exists(dir.path() / "logs" / "app.log"));

  ASSERT_TRUE(run("close_save").ok);
  test::write_text(save_file("gone-soon").string() + "-wal", "");
  test::write_text(save_file("gone-soon").string() + "-shm", "");
  test::Answer deleted = run("delete_save", open_args("gone-soon"));
  EXPECT_TRUE(deleted.ok) << deleted.text;
  EXPECT_EQ(deleted.text, "null");
  EXPECT_TRUE(fs::is_empty(saves()));

  test::write_text(save_file("Hand Made"), "x");
  EXPECT_EQ(run("delete_save", open_args("Hand Made")).text, "save name needs at least one letter or number");
  EXPECT_EQ(run("delete_save", open_args("../x")).text, "save name needs at least one letter or number");
  EXPECT_TRUE(fs::exists(save_file("Hand Made")));

  // A save that is not there is no damaged one, and no answer names a path; nor is an id
  // too long to name a file.
  EXPECT_EQ(run("delete_save", open_args("never-was")).text, "that save isn't in the saves folder");
  EXPECT_EQ(run("delete_save", open_args(std::string(100'000, 'a'))).text, "that save isn't in the saves folder");
  test::write_text(save_file("bare"), "x");
  EXPECT_TRUE(run("delete_save", open_args("bare")).ok);
  EXPECT_FALSE(fs::exists(save_file("bare")));
}

}  // namespace
}  // namespace hm::app
