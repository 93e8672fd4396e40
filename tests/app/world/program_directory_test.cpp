/*
 * Checks the list of programs with their team overalls, the reading of one program's entry alone,
 * and the travel cost worked out from distances. The directory is tested both through the
 * list_programs command and by direct calls, and the two ways to reach an entry are compared with
 * each other so that they can't drift apart. The distance test stands alone and needs no save.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <optional>
#include <vector>

#include "app/world/program_directory.hpp"
#include "engine/world/program_distances.hpp"
#include "tests/app/world/world_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct ProgramDirectory : test::WorldFixture {};

TEST_F(ProgramDirectory, ListsProgramsBySchoolWithTheirTeamOverall) {
  add_program(2, "Alpha State");
  add_program(3, "Middle College");
  // DH overalls 50 and 51: the mean 50.5 rounds up.
  add_player(2, "DH", 500);
  add_player(2, "DH", 510);
  // A departed player must not count: with his 20 the mean would be about 40 instead of 50.5.
  add_player(2, "DH", 200, "Gone", "Gus", kYear - 2, "departed");
  add_player(1, "SP", 600);

  test::Answer a = run("list_programs");
  ASSERT_TRUE(a.ok) << a.text;
  json::array rows = json::parse(a.text).as_array();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(json::serialize(rows[0]),
            R"({"id":2,"school":"Alpha State","nickname":"Bears","conference":"FC","city":"Town","state":"TX",)"
            R"("prestige":50,"team_ovr":51,"colors":{"primary":"#AA0000","secondary":"#00AA00"}})");
  // The ids come back as 2, 1, 3, so the order is by school and not by id.
  EXPECT_EQ(rows[1].at("school"), "Fixture U");
  EXPECT_EQ(rows[1].at("team_ovr"), 60);
  EXPECT_EQ(rows[2].at("school"), "Middle College");
  EXPECT_EQ(rows[2].at("team_ovr"), 0);
}

// The roster, position board and job offers read one program's entry alone; it must be the
// one the directory gives, team overall included, with or without players.
TEST_F(ProgramDirectory, OneProgramsEntryReadAloneIsItsDirectoryEntry) {
  add_program(2, "Alpha State");
  add_program(3, "Middle College", 1, 71);
  add_player(2, "DH", 500);
  add_player(2, "SP", 737);
  add_player(2, "C", 260, "Gone", "Gus", kYear - 2, "departed");
  add_player(1, "RP", 600);
  // A colour of its own for program 3 would expose an entry that was read from the wrong row.
  db->exec("UPDATE programs SET primary_color = '#ABCDEF' WHERE id = 3");

  const std::vector<app::ProgramDirectoryEntry> directory = app::load_program_directory(*db);
  ASSERT_EQ(directory.size(), 3u);
  for (const app::ProgramDirectoryEntry& e : directory) {
    const std::optional<app::ProgramDirectoryEntry> alone = app::load_program_entry(*db, e.id);
    ASSERT_TRUE(alone.has_value()) << e.id;
    // Comparing the serialized text covers every field the reply carries, without naming them one
    // by one.
    EXPECT_EQ(json::serialize(app::serialize_directory_entry(*alone)), json::serialize(app::serialize_directory_entry(e)));
    EXPECT_EQ(app::program_team_overall(*db, e.id), e.team_ovr);
  }
  EXPECT_FALSE(app::load_program_entry(*db, 99).has_value());
  // An unknown program gives 0, the same as one without players, so the overall alone can't tell
  // whether a program exists.
  EXPECT_EQ(app::program_team_overall(*db, 99), 0);
}

TEST_F(ProgramDirectory, AnUnknownPositionDamagesTheWholeDirectory) {
  // One bad row is enough to refuse the whole list; the program is not left out or shown with a
  // partial overall.
  add_player(1, "XX", 500);
  EXPECT_EQ(run("list_programs").text, "save file is damaged: unknown position: XX");
}

TEST_F(ProgramDirectory, ViewsNeedAnOpenSave) {
  session.open.reset();
  for (const char* command : {"list_programs", "player_ratings"}) EXPECT_EQ(run(command).text, "no save is open");
  EXPECT_EQ(run("roster", R"({"programId":1})").text, "no save is open");
  EXPECT_EQ(run("program_preview", R"({"programId":1})").text, "no save is open");
}

TEST(ProgramDistances, TravelGrowsWithTheMeanDistanceToTheOthers) {
  const engine::ProgramLocation home{1, 40.0, -90.0};
  // With no other program to travel to, whether the list is empty or holds just the home program,
  // the result is the base of 60,000.
  EXPECT_EQ(engine::program_distances(home, {}), 60'000);
  const engine::ProgramLocation self_only[] = {home};
  EXPECT_EQ(engine::program_distances(home, self_only), 60'000);
  // One degree of latitude is 7917.6 x pi / 360 = 69.09 miles; 100 miles is 1.4473 degrees.
  const double hundred_miles = 100.0 * 360.0 / (7917.6 * 3.141592653589793);
  const engine::ProgramLocation pair[] = {home, {2, 40.0 + hundred_miles, -90.0}};
  // Both places share a longitude, so the distance is purely one of latitude. A mean of 100 miles
  // adds 25,000 to the base.
  EXPECT_EQ(engine::program_distances(home, pair), 85'000);
}

}  // namespace
}  // namespace hm::app
