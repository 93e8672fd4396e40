#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/saves/save_in_progress.hpp"
#include "tests/app/saves/saves_fixture.hpp"
#include "tests/support/fifo_guard.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

struct SaveListTest : test::SavesFixture {
  json::array listed() {
    test::Answer a = run("list_saves");
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? json::parse(a.text).as_array() : json::array{};
  }

  // A current save file with the minimal world; the phase and program as given.
  void make_save(const std::string& id, const std::string& phase = "preseason", bool chosen = false,
                 std::int64_t version = 42) {
    fs::create_directories(saves());
    auto db = test::save_at_version(save_file(id), version);
    test::insert_minimal_world(*db, 2029);
    SQLite::Statement st(*db, "UPDATE game SET name = ?1, phase = ?2, user_program_id = ?3");
    st.bind(1, "Save " + id);
    st.bind(2, phase);
    if (chosen) st.bind(3, 1);
    st.exec();
    if (version >= 24) db->exec("UPDATE game SET universe = 'Small League'");
  }

  void set_modified(const std::string& file, std::int64_t unix_seconds) {
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(unix_seconds));
    fs::last_write_time(saves() / file, std::chrono::file_clock::from_sys(when));
  }
};

TEST_F(SaveListTest, NoSavesFolderListsNothing) {
  test::Answer a = run("list_saves");
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.text, "[]");
}

TEST_F(SaveListTest, ListsOnlyFilesWithTheSqliteExtension) {
  fs::create_directories(saves());
  for (const char* name : {"plain.sqlite", ".sqlite", ".hidden.sqlite", "x.sqlite-wal", "x.sqlite-shm",
                           "two.dots.sqlite", "upper.SQLITE", "notes.txt", "noext", "x.sqlite-new"}) {
    test::write_text(saves() / name, "");
  }
  std::set<std::string> ids;
  for (const json::value& row : listed()) ids.insert(std::string(row.at("id").as_string()));
  EXPECT_EQ(ids, (std::set<std::string>{"plain", "two.dots"}));
}

TEST_F(SaveListTest, RowsComeNewestFirstWithTheirFields) {
  make_save("chosen", "regular_season", true);
  make_save("fresh");
  make_save("legacy", "recruiting", false, 23);
  set_modified("chosen.sqlite", 1'700'000'300);
  set_modified("fresh.sqlite", 1'700'000'100);
  set_modified("legacy.sqlite", 1'700'000'200);

  json::array rows = listed();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(json::serialize(rows[0]),
            R"({"id":"chosen","name":"Save chosen","year":2029,"phase":"regular_season","school":"Fixture U",)"
            R"("nickname":"Owls","conference":"Fixture Conference","universe":"Small League",)"
            R"("last_played":1700000300})");
  EXPECT_EQ(rows[1].at("id"), "legacy");
  EXPECT_TRUE(rows[1].at("universe").is_null());
  EXPECT_EQ(rows[1].at("phase"), "recruiting");
  EXPECT_EQ(rows[2].at("id"), "fresh");
  EXPECT_TRUE(rows[2].at("school").is_null());
  EXPECT_TRUE(rows[2].at("conference").is_null());
  EXPECT_EQ(rows[2].at("universe"), "Small League");
}

TEST_F(SaveListTest, AnUnreadableEntryIsListedAsDamagedBesideTheOthers) {
  make_save("good");
  make_save("odd-phase", "halftime");
  test::write_text(save_file("garbage"), "not a database at all, just text that goes on and on");
  fs::create_directories(save_file("folder"));
  fs::create_directories(saves());
  test::save_at_version(save_file("no-row"), 42);
  // Opening a FIFO for reading would wait for a writer that never comes.
  test::FifoGuard pipe(save_file("pipe"));
  ASSERT_TRUE(pipe.made());

  json::object by_id;
  for (const json::value& row : listed()) by_id[row.at("id").as_string()] = row;
  EXPECT_FALSE(pipe.finish()) << "the listing opened the FIFO";
  ASSERT_EQ(by_id.size(), 6u);
  EXPECT_FALSE(by_id["good"].as_object().contains("damaged"));
  EXPECT_EQ(by_id["good"].at("name"), "Save good");

  struct Case {
    const char* id;
    const char* file;
    std::string damaged_prefix;
  };
  const Case cases[] = {
      {"odd-phase", "odd-phase.sqlite", "save file is damaged: unknown phase 'halftime'"},
      {"garbage", "garbage.sqlite", "save file is damaged: file is not a database"},
      {"folder", "folder.sqlite", "database error: "},
      {"no-row", "no-row.sqlite", "database error: Query returned no rows"},
      {"pipe", "pipe.sqlite", "save file is damaged: not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const json::object& row = by_id[c.id].as_object();
    EXPECT_EQ(row.at("name"), c.file);
    EXPECT_TRUE(row.at("year").is_null());
    EXPECT_TRUE(row.at("phase").is_null());
    ASSERT_TRUE(row.contains("damaged"));
    EXPECT_EQ(std::string(row.at("damaged").as_string()).rfind(c.damaged_prefix, 0), 0u) << row.at("damaged");
  }
}

// What a creation cut off by a kill leaves, side files whose save is gone and the empty log
// of a closed save go when the list is read (its own read-only looks leave no side files);
// the files of saves, of the open save and of a creation under way stay.
TEST_F(SaveListTest, ListingSweepsFilesThatNoSaveOwns) {
  create("Open One");
  make_save("closed");
  const std::string partial(1 << 20, 'p');
  const char* abandoned[] = {"cut.sqlite-new", "cut.sqlite-new-wal", "cut.sqlite-new-shm", "gone.sqlite-wal",
                             "gone.sqlite-shm", "bare.sqlite-new-wal", "closed.sqlite-wal"};
  for (const char* name : abandoned) test::write_text(saves() / name, partial);
  test::write_text(saves() / "closed.sqlite-wal", "");
  fs::create_directories(saves() / "folder.sqlite-new");

  SaveInProgress building(save_file("under-way"));
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(saves())) {
    const std::string name = entry.path().filename().string();
    if (std::find(std::begin(abandoned), std::end(abandoned), name) == std::end(abandoned)) kept.push_back(name);
  }
  // The open save with its side files, the working file of the one under way (built in
  // memory, it has no side files yet), the closed one, the folder.
  ASSERT_EQ(kept.size(), 6u);

  ASSERT_EQ(listed().size(), 2u);
  for (const char* name : abandoned) EXPECT_FALSE(fs::exists(saves() / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(saves() / name)) << name;
  EXPECT_FALSE(fs::exists(saves() / "closed.sqlite-shm"));
  ASSERT_TRUE(run("game_state").ok);
}

TEST_F(SaveListTest, ListingLeavesTheOpenSaveAlone) {
  create("Open One");
  json::array rows = listed();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("id"), "open-one");
  EXPECT_EQ(rows[0].at("name"), "Open One");
  EXPECT_EQ(open_id(), "open-one");
  EXPECT_TRUE(run("game_state").ok);
}

// A save whose file is briefly locked (a closing session checkpointing it, an
// older save still in rollback mode being written) waits for the lock instead of
// being listed as damaged.
TEST_F(SaveListTest, ABrieflyLockedSaveIsListedOnceTheLockGoes) {
  make_save("busy");
  SQLite::Database writer(save_file("busy").string(), SQLite::OPEN_READWRITE);
  writer.exec("PRAGMA journal_mode = DELETE");
  writer.exec("BEGIN EXCLUSIVE");
  std::thread release([&writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    writer.exec("COMMIT");
  });
  json::array rows = listed();
  release.join();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].as_object().contains("damaged")) << rows[0];
  EXPECT_EQ(rows[0].at("name"), "Save busy");
}

}  // namespace
}  // namespace hm::app
