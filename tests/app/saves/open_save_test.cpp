#include <gtest/gtest.h>

#include <filesystem>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "tests/app/saves/saves_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using test::scalar;

struct OpenSaveTest : test::SavesFixture {
  std::string open_args(const std::string& id) { return json::serialize(json::object{{"id", id}}); }
};

TEST_F(OpenSaveTest, OpensAnotherSaveAndReplacesTheOpenOne) {
  create("First");
  create("Second");
  EXPECT_EQ(open_id(), "second");
  session.open->pending_unlocks.push_back({});

  test::Answer a = run("open_save", open_args("first"));
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(json::parse(a.text).at("save_id"), "first");
  EXPECT_EQ(open_id(), "first");
  EXPECT_TRUE(session.open->pending_unlocks.empty());

  // Reopening the open save gives a fresh connection and drops what was pending.
  session.open->pending_unlocks.push_back({});
  SQLite::Database* before = session.open->conn.get();
  ASSERT_TRUE(run("open_save", open_args("first")).ok);
  EXPECT_NE(session.open->conn.get(), before);
  EXPECT_TRUE(session.open->pending_unlocks.empty());
}

TEST_F(OpenSaveTest, AFailedOpenLeavesTheOpenSaveInPlace) {
  create("Kept");
  test::write_text(save_file("broken"), "this is not a database, not even close to one");
  test::Answer broken = run("open_save", open_args("broken"));
  EXPECT_FALSE(broken.ok);
  EXPECT_EQ(broken.text.rfind("database error: ", 0), 0u) << broken.text;
  EXPECT_EQ(open_id(), "kept");
  EXPECT_NE(test::read_text(dir.path() / "logs" / "app.log").find(broken.text), std::string::npos);

  test::Answer missing = run("open_save", open_args("nothing"));
  EXPECT_EQ(missing.text, "save file is damaged: " + save_file("nothing").string() + " not found");
  EXPECT_FALSE(fs::exists(save_file("nothing")));
  EXPECT_EQ(open_id(), "kept");
}

TEST_F(OpenSaveTest, IdsThatLeaveTheFolderAreMissingSaves) {
  create("Kept");
  // A real save one folder up must not be reachable.
  fs::copy_file(save_file("kept"), dir.path() / "outside.sqlite");
  for (const std::string id : {"../outside", "..", ".", "", "a/b", "a\\b", "c:d"}) {
    SCOPED_TRACE(id);
    test::Answer a = run("open_save", open_args(id));
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, "save file is damaged: " + (saves() / (id + ".sqlite")).string() + " not found");
  }
  EXPECT_EQ(open_id(), "kept");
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
  EXPECT_EQ(scalar(db, "PRAGMA user_version"), 42);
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

  EXPECT_EQ(run("delete_save", open_args("never-was")).text, "file error: No such file or directory");
  test::write_text(save_file("bare"), "x");
  EXPECT_TRUE(run("delete_save", open_args("bare")).ok);
  EXPECT_FALSE(fs::exists(save_file("bare")));
}

}  // namespace
}  // namespace hm::app
