/*
 * Tests the achievement table, the text format of achievements.json, its reader and writer, and
 * the two commands that expose unlocks. The fixture records a temporary data folder, and the
 * commands run through test::call against a session and a fake platform. The tests on damaged
 * files follow one rule: reading treats such a file as empty and leaves it alone, and only the
 * writer moves it aside before putting a new one in place.
 */
#include <gtest/gtest.h>

#include <set>

#include <boost/json.hpp>
#include <SQLiteCpp/Database.h>

#include "app/achievements/pending_unlocks.hpp"
#include "app/lib/session.hpp"
#include "app/achievements/achievements.hpp"
#include "app/services/data_folder.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// dir comes first because file and platform are initialized from its path, and it is destroyed
// after them.
struct AchievementsFixture : ::testing::Test {
  test::TempDir dir;
  fs::path file = dir.path() / "achievements.json";
  test::FakePlatform platform{dir.path()};
  Session session;
  void SetUp() override {
    reset_data_folder_for_tests();
    record_data_folder(dir.path());
  }
  json::array listed() {
    auto a = test::call(session, platform, "achievements");
    EXPECT_TRUE(a.ok) << a.text;
    return json::parse(a.text).as_array();
  }
  // Matches on the prefix alone, so an unrelated file such as bad-notes is returned too. Directory
  // order is unspecified, so callers compare counts or names, not positions.
  std::vector<fs::path> set_aside_files() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("achievements.json.bad-", 0) == 0) out.push_back(e.path());
    return out;
  }
  // The database is in memory and has no tables; draining the pending list needs an open save but
  // none of its data.
  void open_save_with(std::vector<Unlock> pending) {
    session.open.emplace();
    session.open->id = "s";
    session.open->conn = std::make_unique<SQLite::Database>(":memory:");
    pending_unlocks(*session.open) = std::move(pending);
  }
};

// Three fixed positions pin the order at both ends and in the middle. The set drops duplicates, so
// 25 is the number of distinct ids.
TEST(AchievementTable, HasTwentyFiveDistinctIdsInOrder) {
  EXPECT_EQ(ACHIEVEMENTS.front().id, "first_win");
  EXPECT_EQ(ACHIEVEMENTS[11].id, "cinderella");
  EXPECT_EQ(ACHIEVEMENTS.back().id, "lifer");
  std::set<std::string_view> ids;
  for (const auto& a : ACHIEVEMENTS) ids.insert(a.id);
  EXPECT_EQ(ids.size(), 25u);
}

TEST(UnlockTimesText, AcceptsOnlyObjectsOfUnsignedIntegers) {
  // The largest 64-bit value, 18446744073709551615, is accepted, and the refused list below holds
  // the same number plus one. Of two entries with one key the later wins, so first_win is 7.
  auto ok = parse_unlock_times(R"( {"first_win":5,"zzz":18446744073709551615,"first_win":7} )");
  ASSERT_TRUE(ok);
  EXPECT_EQ(*ok, (UnlockTimes{{"first_win", 7}, {"zzz", 18446744073709551615ull}}));
  EXPECT_EQ(parse_unlock_times("{}"), UnlockTimes{});
  // One bad entry refuses the whole text. The sign in -0, the fraction in 1.0 and the exponent in
  // 1e3 are refused although their values are whole numbers; so are trailing text and a trailing
  // comma.
  for (const char* bad : {R"({"a":-1})", R"({"a":-0})", R"({"a":1.0})", R"({"a":1e3})",
                          R"({"a":"5"})", R"({"a":null})", R"({"a":true})", R"({"a":{}})",
                          R"({"a":18446744073709551616})", R"([1])", "5", "", R"({"a":1} x)",
                          R"({"a":1,})"}) {
    EXPECT_FALSE(parse_unlock_times(bad)) << bad;
  }
}

TEST(UnlockTimesText, WritesOneLinePerEntryInByteOrder) {
  // Byte order puts the capital Q before the small letters, and fifty_wins before first_win
  // because f sorts before r in the third place. The quote in the key must be escaped for the text
  // to read back.
  UnlockTimes times{{"first_win", 42}, {"fifty_wins", 57}, {"Q\"x", 1}};
  EXPECT_EQ(achievements_file_text(times),
            "{\n  \"Q\\\"x\": 1,\n  \"fifty_wins\": 57,\n  \"first_win\": 42\n}");
  EXPECT_EQ(parse_unlock_times(achievements_file_text(times)), times);
}

TEST(SerializeUnlocks, CompactKeysInOrderWithNullForLocked) {
  std::vector<Unlock> u{make_unlock(ACHIEVEMENTS[0], 9), make_unlock(ACHIEVEMENTS[1], std::nullopt)};
  EXPECT_EQ(serialize_unlocks(u),
            R"([{"id":"first_win","name":"Opening Day","description":"Win a game","unlocked":9},)"
            R"({"id":"game_day_win","name":"Skipper","description":"Win a game you managed on Game Day","unlocked":null}])");
  EXPECT_EQ(serialize_unlocks({}), "[]");
}

TEST_F(AchievementsFixture, ListsAllTwentyFiveInTableOrderWithFileTimes) {
  auto all = listed();
  ASSERT_EQ(all.size(), 25u);
  for (std::size_t i = 0; i < 25; ++i) {
    EXPECT_EQ(all[i].at("id").as_string(), ACHIEVEMENTS[i].id);
    EXPECT_TRUE(all[i].at("unlocked").is_null());
  }
  EXPECT_EQ(json::serialize(all[0]),
            R"({"id":"first_win","name":"Opening Day","description":"Win a game","unlocked":null})");

  // Only the ids in the table are looked up in the file, so retired_id has no effect on the list.
  test::write_text(file, "{\n  \"first_win\": 5,\n  \"lifer\": 99,\n  \"retired_id\": 3\n}");
  all = listed();
  EXPECT_EQ(all[0].at("unlocked").as_int64(), 5);
  EXPECT_EQ(all[24].at("unlocked").as_int64(), 99);
  EXPECT_TRUE(all[1].at("unlocked").is_null());
  EXPECT_EQ(all.size(), 25u);  // the unknown id is not shown
}

// A single entry of the wrong type locks the whole list, first_win with its valid 5 included.
// Listing is read-only, so the text must be the same afterwards.
TEST_F(AchievementsFixture, DamagedFileListsEverythingLockedAndStaysAsItIs) {
  const char* damaged = R"({"first_win":5,"lifer":"soon"})";
  test::write_text(file, damaged);
  for (const auto& a : listed()) EXPECT_TRUE(a.at("unlocked").is_null());
  EXPECT_EQ(test::read_text(file), damaged);
}

// A missing file reads as empty, so the first write needs no special case. Callers read, add and
// write back the whole map; old_id survives because the reader returns ids it does not know.
TEST_F(AchievementsFixture, WriterReplacesAGoodFileAndKeepsUnknownIds) {
  UnlockTimes times = read_achievements_file();
  EXPECT_TRUE(times.empty());
  times["first_win"] = 42;
  ASSERT_TRUE(write_achievements_file(times));
  EXPECT_EQ(test::read_text(file), "{\n  \"first_win\": 42\n}");

  test::write_text(file, R"({"first_win":42,"old_id":1})");
  times = read_achievements_file();
  times["fifty_wins"] = 57;
  ASSERT_TRUE(write_achievements_file(times));
  EXPECT_EQ(test::read_text(file), "{\n  \"fifty_wins\": 57,\n  \"first_win\": 42,\n  \"old_id\": 1\n}");
  EXPECT_TRUE(set_aside_files().empty());
}

// A damaged file reads as empty; writing the next unlock must not lose what it held.
TEST_F(AchievementsFixture, WriterKeepsADamagedFileAsideBeforeWriting) {
  const char* damaged = R"({"first_win":5,"champion":"x"})";
  test::write_text(file, damaged);
  UnlockTimes times = read_achievements_file();
  ASSERT_TRUE(times.empty());
  times["fifty_wins"] = 57;
  ASSERT_TRUE(write_achievements_file(times));
  EXPECT_EQ(test::read_text(file), "{\n  \"fifty_wins\": 57\n}");
  auto aside = set_aside_files();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::read_text(aside[0]), damaged);
  // What follows the prefix must be digits only, as WriterKeepsTheThreeNewestDamagedCopies relies
  // on a number to order the copies.
  std::string stamp = aside[0].filename().string().substr(std::string("achievements.json.bad-").size());
  EXPECT_FALSE(stamp.empty());
  EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;

  // A second damaged file in the same second gets a name of its own.
  test::write_text(file, "{");
  ASSERT_TRUE(write_achievements_file(times));
  EXPECT_EQ(set_aside_files().size(), 2u);
}

// Each repair leaves a copy; only the three newest copies stay.
TEST_F(AchievementsFixture, WriterKeepsTheThreeNewestDamagedCopies) {
  // The repair adds a fourth copy with a current stamp, so one must go. The numbers decide, with
  // 200-1 newer than 200, and 100 is dropped. The name bad-notes has no number, so it is neither
  // counted nor deleted.
  test::write_text(dir.path() / "achievements.json.bad-100", "oldest");
  test::write_text(dir.path() / "achievements.json.bad-200", "older");
  test::write_text(dir.path() / "achievements.json.bad-200-1", "old");
  test::write_text(dir.path() / "achievements.json.bad-notes", "not a copy");
  test::write_text(file, "{");
  ASSERT_TRUE(write_achievements_file({{"first_win", 1}}));
  std::set<std::string> names;
  for (const auto& p : set_aside_files()) names.insert(p.filename().string());
  EXPECT_EQ(names.size(), 4u);  // three copies and the unrelated file
  EXPECT_FALSE(names.count("achievements.json.bad-100"));
  EXPECT_TRUE(names.count("achievements.json.bad-200"));
  EXPECT_TRUE(names.count("achievements.json.bad-200-1"));
  EXPECT_TRUE(names.count("achievements.json.bad-notes"));
}

// The folder is moved aside with its contents, which the entry inside proves, and a regular file
// takes its place.
TEST_F(AchievementsFixture, WriterKeepsAnUnreadableEntryAside) {
  fs::create_directories(file / "inside");  // a folder of that name cannot be read as a file
  ASSERT_TRUE(write_achievements_file({{"first_win", 1}}));
  EXPECT_EQ(test::read_text(file), "{\n  \"first_win\": 1\n}");
  auto aside = set_aside_files();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(fs::is_directory(aside[0] / "inside"));
}

TEST_F(AchievementsFixture, WriterCreatesTheDataFolder) {
  // The path stays recorded although the folder is gone, so the writer has to make it again.
  fs::remove_all(dir.path());
  ASSERT_TRUE(write_achievements_file({{"first_win", 1}}));
  EXPECT_EQ(read_achievements_file(), (UnlockTimes{{"first_win", 1}}));
}

TEST_F(AchievementsFixture, TakeUnlocksDrainsThePendingListOnce) {
  // Having no save open is not an error: the command answers with an empty list.
  EXPECT_EQ(test::call(session, platform, "take_unlocks").text, "[]");  // no save open
  open_save_with({make_unlock(ACHIEVEMENTS[3], 10), make_unlock(ACHIEVEMENTS[4], 10)});
  auto first = test::call(session, platform, "take_unlocks");
  ASSERT_TRUE(first.ok);
  auto taken = json::parse(first.text).as_array();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].at("id").as_string(), "conference_title");
  EXPECT_EQ(taken[1].at("id").as_string(), "tournament_title");
  EXPECT_EQ(taken[1].at("unlocked").as_int64(), 10);
  EXPECT_EQ(test::call(session, platform, "take_unlocks").text, "[]");
  // The list in the session is checked as well as the reply, since the command must empty it and
  // not just hide what it has already given.
  EXPECT_TRUE(pending_unlocks(*session.open).empty());
}

// Listing still works with no folder, since the table is built in. The reader gives an empty map
// and the writer reports failure by returning false.
TEST(AchievementsWithoutDataFolder, EverythingLockedAndNothingWritten) {
  reset_data_folder_for_tests();
  test::FakePlatform platform{std::nullopt};
  Session session;
  auto a = test::call(session, platform, "achievements");
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(json::parse(a.text).as_array().size(), 25u);
  EXPECT_TRUE(read_achievements_file().empty());
  EXPECT_FALSE(write_achievements_file({{"first_win", 1}}));
}

}  // namespace
}  // namespace hm::app
