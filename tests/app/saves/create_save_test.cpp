/*
 * Checks how "create_save" turns a name, a universe and rules into an open save. Input is checked
 * before anything touches the disk; the world is then built under a working file name by
 * SaveInProgress, which puts the file in place when finished and removes its traces when not. The
 * session must switch to the new save on success and stay as it was on failure. Further tests
 * cover SaveInProgress itself, the seed made for a new save, and the default league used when
 * universe and rules are null.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/saves/new_save.hpp"
#include "app/saves/save_files.hpp"
#include "app/saves/save_in_progress.hpp"
#include "tests/app/saves/saves_fixture.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using test::scalar;

struct CreateSave : test::SavesFixture {};

TEST_F(CreateSave, BuildsTheWorldAndOpensTheSaveWithoutAProgram) {
  // The blanks around the name are trimmed before it is stored, and the id is formed from the
  // trimmed name: lower case, with a hyphen for the space.
  json::object state = create("  My Save \t");
  EXPECT_EQ(state["save_id"], "my-save");
  EXPECT_EQ(state["name"], "My Save");
  EXPECT_EQ(state["year"], 2027);
  EXPECT_EQ(state["phase"], "preseason");
  EXPECT_TRUE(state["user_program_id"].is_null());
  EXPECT_EQ(open_id(), "my-save");

  ASSERT_TRUE(fs::exists(save_file("my-save")));
  for (const auto& entry : fs::directory_iterator(saves())) {
    // A finished creation leaves no working file behind, nor any of the journal files SQLite names
    // after it.
    EXPECT_EQ(entry.path().filename().string().find("-new"), std::string::npos) << entry.path();
  }

  // Reads the file through a second connection, so what is checked is what reached the disk and
  // not just what the session's connection sees.
  auto db = open_save_read_only(save_file("my-save"));
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM conferences"), 2);
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM programs WHERE roster_limit = 34"), 8);
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM (SELECT program_id FROM players WHERE status = 'rostered' "
                        "GROUP BY program_id HAVING COUNT(*) = 34)"),
            8);
  // In SQLite a comparison is 1 or 0, so SUM(role = 'head') counts the head coaches. Each of the 8
  // programs needs one head and three assistants.
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM (SELECT program_id FROM coaches WHERE program_id IS NOT NULL "
                        "GROUP BY program_id HAVING SUM(role = 'head') = 1 AND SUM(role = 'assistant') = 3)"),
            8);
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND role = 'assistant'"), 150);
  // Four coaches for each of 8 programs plus 150 without one makes 182, all starting in the save's
  // first year.
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM coaches WHERE debut = 2027 AND original = 1"), 8 * 4 + 150);
  // In LIKE each underscore stands for exactly one character, so this checks the shape of the
  // timestamp without depending on the clock.
  SQLite::Statement game(*db, "SELECT name, year, phase, universe, rules, user_program_id, "
                              "created_at LIKE '____-__-__ __:__:__' FROM game");
  ASSERT_TRUE(game.executeStep());
  EXPECT_EQ(game.getColumn(0).getString(), "My Save");
  EXPECT_EQ(game.getColumn(3).getString(), "Small League");
  EXPECT_EQ(game.getColumn(4).getString(),
            R"({"field":8,"automatic_bids":true,"conference_tournaments":"standard","hosting_standards":true,)"
            R"("conference_weekends":10,"midweek_games":true,"coach_firing":true,"conference_invites":true,)"
            R"("promotion":0})");
  EXPECT_TRUE(game.getColumn(5).isNull());
  EXPECT_EQ(game.getColumn(6).getInt(), 1);
  // The backfill gives every head coach of the new world a seeded tenure.
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM coaches c JOIN programs p ON p.id = c.program_id WHERE "
                        "c.role = 'head' AND c.hired_year BETWEEN 2015 AND 2027 AND c.hire_prestige = p.prestige"),
            8);
}

TEST_F(CreateSave, ChecksTheUniverseThenTheRulesThenTheName) {
  // ".sqlite-new-journal" is the longest name a save's files take.
  const std::size_t longest = longest_save_id(saves());
  // The suffix has 19 characters: 7 for ".sqlite", 4 for "-new" and 8 for "-journal". Where names
  // may have 255 characters, ids may have 236. The limit is asked of the parent folder, as the
  // saves folder doesn't exist yet.
  ASSERT_EQ(longest, static_cast<std::size_t>(::pathconf(dir.path().c_str(), _PC_NAME_MAX)) - 19);
  const std::string too_long = "save name is too long (" + std::to_string(longest) + " characters at most)";
  struct Case {
    std::string name;
    json::object rules;
    int programs;
    std::string error;
  };
  // Cases with two faults fix the order of the checks: a bad field is named before bad weekends,
  // and both a bad promotion and a universe of 7 programs are named before the unusable name "!!".
  // With a 255-character limit, an id of 248 would still fit as a finished file but not under its
  // working name, so it is refused too. The last name is within the limit until " b" adds two
  // characters to the id.
  const Case cases[] = {
      {"A", {{"field", 12}}, 8, "a field of 12 isn't supported"},
      {"A", {{"field", 16}}, 8, "a field of 16 needs at least 16 programs"},
      {"A", {{"conference_weekends", 5}}, 8, "conference weekends run 6\u201314"},
      {"A", {{"conference_weekends", 15}}, 8, "conference weekends run 6\u201314"},
      {"A", {{"promotion", 4}}, 8, "promotion moves at most 3 teams a tier"},
      {"A", {{"field", 12}, {"conference_weekends", 5}}, 8, "a field of 12 isn't supported"},
      {"!!", {{"promotion", 4}}, 8, "promotion moves at most 3 teams a tier"},
      {"!!", {}, 7, "7 programs; a universe needs 8 to 512"},
      {"!! ?", {}, 8, "save name needs at least one letter or number"},
      // A name whose files the folder cannot hold is refused by its length, whatever the
      // file system would have said of it.
      {std::string(longest + 1, 'a'), {}, 8, too_long},
      {std::string(248, 'a'), {}, 8, too_long},
      {std::string(300, 'a'), {}, 8, too_long},
      {std::string(longest, 'a') + " b", {}, 8, too_long},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    json::object rules = c.rules;
    // The default field of 64 would be too large for these small universes and would hide the
    // error a case is after, so 8 is used unless the case sets its own.
    if (!rules.contains("field")) rules["field"] = 8;
    json::object args{{"name", c.name}, {"universe", test::small_universe_json(c.programs)}, {"rules", rules}};
    test::Answer a = run("create_save", json::serialize(args));
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, c.error);
  }
  // Nothing is made for a refused name, not even the saves folder.
  EXPECT_FALSE(fs::exists(saves()));
  // A refused request must not leave a half-made session either.
  EXPECT_FALSE(session.open.has_value());

  // The longest id fits, working name and log included.
  EXPECT_EQ(create(std::string(longest, 'z')).at("save_id").as_string(), std::string(longest, 'z'));
}

TEST_F(CreateSave, BoundaryWeekendsAndThreeTierPromotionPass) {
  // 6 and 14 are the ends of the allowed range and 3 is the highest promotion, so these would fail
  // if a limit were tested as exclusive.
  create("Six", {{"conference_weekends", 6}});
  create("Fourteen", {{"conference_weekends", 14}, {"promotion", 3}});
  auto db = open_save_read_only(save_file("fourteen"));
  // With promotion on, the conferences of the universe give way to tiers; the save made without it
  // keeps its two conferences with a null tier.
  SQLite::Statement tiers(*db, "SELECT abbrev, tier FROM conferences ORDER BY id");
  std::vector<std::pair<std::string, int>> got;
  while (tiers.executeStep()) got.emplace_back(tiers.getColumn(0).getString(), tiers.getColumn(1).getInt());
  // Eight programs make one tier of all.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"T1", 1}}));
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM programs p JOIN conferences c ON c.id = p.conference_id "
                        "WHERE c.abbrev = 'T1'"),
            8);
  auto plain = open_save_read_only(save_file("six"));
  EXPECT_EQ(scalar(*plain, "SELECT COUNT(*) FROM conferences WHERE tier IS NULL"), 2);
}

TEST_F(CreateSave, ANameOfTheSameIdIsTaken) {
  create("My Save");
  // The two names differ in case, blanks and punctuation but share the id "my-save". It is the id
  // that decides, while the message quotes the trimmed name as typed.
  test::Answer again = run("create_save", test::small_create_args(" my save! "));
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.text, "a save named \"my save!\" already exists");

  // Whatever occupies the path blocks the name, even a directory that could never be opened as a
  // save.
  fs::create_directories(saves() / "folder.sqlite");
  EXPECT_EQ(run("create_save", test::small_create_args("Folder")).text, "a save named \"Folder\" already exists");
  EXPECT_EQ(open_id(), "my-save");
}

TEST_F(CreateSave, ALeftoverOfAnInterruptedCreationIsReplaced) {
  fs::create_directories(saves());
  // Text that isn't a database stands at the working name, so building on top of it would fail; it
  // must be cleared together with its log before the new database is opened.
  test::write_text(SaveInProgress::working_path(save_file("my-save")), "not a database");
  test::write_text(saves() / "my-save.sqlite-new-wal", "junk");
  create("My Save");
  EXPECT_FALSE(fs::exists(saves() / "my-save.sqlite-new"));
  EXPECT_FALSE(fs::exists(saves() / "my-save.sqlite-new-wal"));
  EXPECT_EQ(scalar(*open_save_read_only(save_file("my-save")), "SELECT COUNT(*) FROM programs"), 8);
}

TEST_F(CreateSave, AFailedCreationLeavesNoSaveAndTheSessionAlone) {
  create("First");
  // A working name that cannot be cleared makes the database step fail.
  fs::create_directories(saves() / "second.sqlite-new" / "inside");
  test::Answer a = run("create_save", test::small_create_args("Second"));
  EXPECT_FALSE(a.ok);
  // rfind from position 0 tests for a prefix. The rest of the message depends on the cause and is
  // left open.
  EXPECT_EQ(a.text.rfind("database error: ", 0), 0u) << a.text;
  EXPECT_FALSE(fs::exists(save_file("second")));
  // The earlier save must stay open, which means the session may be switched only after the new
  // file is complete.
  EXPECT_EQ(open_id(), "first");
}

TEST(SaveInProgressTest, RemovesItsFilesUnlessFinished) {
  test::TempDir dir;
  const fs::path final_path = dir.path() / "x.sqlite";
  {
    // Each block ends the object's life before the folder is inspected, because the clean-up
    // happens in the destructor.
    SaveInProgress building(final_path);
    building.db().exec("CREATE TABLE t (a INTEGER)");
    EXPECT_TRUE(fs::exists(SaveInProgress::working_path(final_path)));
  }
  // Nothing may remain, neither the working file nor a log beside it.
  EXPECT_TRUE(fs::is_empty(dir.path()));

  {
    SaveInProgress building(final_path);
    building.db().exec("CREATE TABLE kept (a INTEGER)");
    building.db().exec("INSERT INTO kept VALUES (1)");
    // A true result means that the file now stands at its final path, and the destructor must then
    // leave it there.
    EXPECT_TRUE(building.finish());
  }
  // A single entry shows that no log or shared-memory file was left beside the finished save.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_EQ(test::scalar(*open_save_read_only(final_path), "SELECT a FROM kept"), 1);

  {
    SaveInProgress building(final_path);
    // The final path is already taken by the save from the block above, so finish refuses to
    // replace it and returns false.
    EXPECT_FALSE(building.finish());
  }
  for (const char* leftover : {"x.sqlite-new", "x.sqlite-new-wal", "x.sqlite-new-shm"}) {
    EXPECT_FALSE(fs::exists(dir.path() / leftover)) << leftover;
  }
  // The earlier content is still readable, so the refused attempt did not overwrite it.
  EXPECT_EQ(test::scalar(*open_save_read_only(final_path), "SELECT a FROM kept"), 1);
}

TEST(NewSaveSeed, MixesTheClockThroughTheKeyedHash) {
  // Fixed results guard the mixing itself: a change to the hash or to the way its input is laid
  // out would give new saves other seeds for the same clock.
  EXPECT_EQ(new_save_seed(0, 0), 0x46B73E79F0C37C00ULL);
  EXPECT_EQ(new_save_seed(1'800'000'000'000'000'000ULL, 0), 0xB8E0F4BD60DF79F1ULL);
  // SQLite integers are signed and 64 bits wide. This value has its top bit set, so the same bits
  // read as a negative number, which is a valid seed.
  EXPECT_EQ(static_cast<std::int64_t>(new_save_seed(1'800'000'000'000'000'000ULL, 0)), -5124827281736369679LL);
}

}  // namespace
}  // namespace hm::app

namespace hm::app {
namespace {

struct CreateDefaultSave : test::SavesFixture {};

TEST_F(CreateDefaultSave, NullUniverseAndRulesBuildTheDefaultLeague) {
  // Explicit nulls are sent here, in contrast to the small universe and rules that the tests above
  // pass.
  test::Answer a = run("create_save", R"({"name":"My Save","universe":null,"rules":null})");
  ASSERT_TRUE(a.ok) << a.text;
  json::object state = json::parse(a.text).as_object();
  EXPECT_EQ(state["save_id"], "my-save");
  EXPECT_EQ(state["year"], 2027);
  EXPECT_EQ(state["phase"], "preseason");
  EXPECT_TRUE(state["user_program_id"].is_null());

  // Uses the session's own connection, which the successful answer asserted above implies is open.
  SQLite::Database& db = *session.open->conn;
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM conferences"), 31);
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM programs"), 310);
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM (SELECT program_id FROM players WHERE status = 'rostered' "
                       "GROUP BY program_id HAVING COUNT(*) = 34)"),
            310);
  // The same staffing as in a small universe: 310 programs with four coaches each and 150 without
  // one, 1390 in total.
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM coaches"), 310 * 4 + 150);
  EXPECT_EQ(scalar(db, "SELECT universe = 'Fictional D1' FROM game"), 1);
  // Null rules in the request are still stored as a value, so the save doesn't depend on how a
  // NULL column is read later.
  EXPECT_EQ(scalar(db, "SELECT rules IS NOT NULL FROM game"), 1);
}

}  // namespace
}  // namespace hm::app
