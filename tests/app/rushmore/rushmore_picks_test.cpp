/*
 * Sends rushmore_pick and rushmore_unpick through the command layer and reads the stored faces and
 * events back as text. The 2028 carving in SetUp leaves a full mountain of four, and the picks are
 * judged against it. A pick writes a face with the current year and the coach's id; an unpick
 * carves the mountain again.
 */
#include <gtest/gtest.h>

#include "tests/app/rushmore/rushmore_fixture.hpp"

namespace hm::app {
namespace {

// Qualified seniors 20 to 24 at program 1 (best first), 12 with one season there, 13 a
// junior, 30 a senior of program 3. The 2028 carving put 20 to 23 on program 1's mountain.
class RushmorePicks : public test::RushmoreSave {
 protected:
  void SetUp() override {
    RushmoreSave::SetUp();
    // WAR falls by 0.2 a season from player to player: 20 totals 2 x 3.0 = 6.0 and 24 totals 2 x
    // 2.2 = 4.4, so 24 is first in line below the four faces.
    for (int i = 0; i <= 4; ++i) career(20 + i, 3000 - 200 * i);
    player(12);
    line(12, 2028, 1000);
    // His 8.0 WAR beats every senior's, so if he were wrongly taken as a candidate he would show
    // up on the mountain.
    player(13, 1, 2025);
    line(13, 2027, 4000);
    line(13, 2028, 4000);
    career(30, 3000, 3);
    carve(2028);
  }
  std::string mountain() {
    return rows("SELECT player_id, year, picked_by FROM rushmore_faces WHERE scope = 'program' AND scope_id = 1 "
                "ORDER BY player_id");
  }
  // The last 2028 rowid marks the end of the carving; what follows was written by the test's own
  // commands.
  std::string events_after_carving() {
    return rows("SELECT year, player_id, replaced_id, picked_by FROM rushmore_events WHERE scope = 'program' "
                "AND scope_id = 1 AND rowid > (SELECT MAX(rowid) FROM rushmore_events WHERE year = 2028) ORDER BY rowid");
  }
  std::string pick(std::int64_t player, const std::string& replace = "null") {
    return R"({"playerId":)" + std::to_string(player) + R"(,"replaceId":)" + replace + "}";
  }
  std::string unpick(std::int64_t player) { return R"({"playerId":)" + std::to_string(player) + "}"; }
};

TEST_F(RushmorePicks, RefusalsComeInTheirOrderAndChangeNothing) {
  const std::string faces = rows("SELECT * FROM rushmore_faces ORDER BY scope, scope_id, player_id");
  const std::string events = rows("SELECT * FROM rushmore_events ORDER BY rowid");
  struct Case {
    const char* command;
    std::string args;
    const char* text;
  };
  // Cases with two faults fix the order of the checks: 13 with 99 fails on his career before 99 is
  // looked up, and 20 with 99 fails as already present.
  const Case mountain_cases[] = {
      {"rushmore_pick", pick(30), "he didn't finish a career here"},
      {"rushmore_pick", pick(13), "he didn't finish a career here"},
      {"rushmore_pick", pick(13, "99"), "he didn't finish a career here"},
      {"rushmore_pick", pick(20), "he's already on the mountain"},
      {"rushmore_pick", pick(20, "99"), "he's already on the mountain"},
      {"rushmore_pick", pick(24, "99"), "that player isn't on the mountain"},
      {"rushmore_pick", pick(24), "choose a face to replace"},
      {"rushmore_unpick", unpick(20), "that face wasn't picked"},
      {"rushmore_unpick", unpick(99), "that face wasn't picked"},
  };
  for (const Case& c : mountain_cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(error(c.command, c.args), c.text);
  }
  db->exec("DELETE FROM coaches");
  // Player 30 was refused for his career above; with no coach the same pick fails on the school,
  // so that check comes earlier.
  for (const Case& c : {Case{"rushmore_pick", pick(30), ""}, Case{"rushmore_unpick", unpick(20), ""}}) {
    EXPECT_EQ(error(c.command, c.args), "only your current school's mountain can be edited") << c.command;
  }
  // The coach is still gone, so this refusal comes before the one about the school.
  db->exec("UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(error("rushmore_pick", pick(24)), "choose a program first");
  EXPECT_EQ(error("rushmore_unpick", unpick(20)), "choose a program first");
  EXPECT_EQ(rows("SELECT * FROM rushmore_faces ORDER BY scope, scope_id, player_id"), faces);
  EXPECT_EQ(rows("SELECT * FROM rushmore_events ORDER BY rowid"), events);
}

TEST_F(RushmorePicks, APickFillsAnOpenPlaceOrSwapsAFaceInTheCurrentYear) {
  db->exec("DELETE FROM rushmore_faces WHERE scope = 'program' AND player_id = 23");
  EXPECT_TRUE(ok("rushmore_pick", pick(12)).is_null());  // not qualified, but a candidate
  EXPECT_EQ(mountain(), "12,2029,50;20,2028,NULL;21,2028,NULL;22,2028,NULL;");
  // Even the best face can be swapped out. The event names 20 as replaced, where filling the open
  // place left NULL.
  ok("rushmore_pick", pick(24, "20"));
  EXPECT_EQ(mountain(), "12,2029,50;21,2028,NULL;22,2028,NULL;24,2029,50;");
  EXPECT_EQ(events_after_carving(), "2029,12,NULL,50;2029,24,20,50;");
  // A pick never carves: the other mountains are as they were.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM rushmore_faces WHERE scope != 'program' AND player_id IN (12, 24)"), "0;");
}

TEST_F(RushmorePicks, UnpickingCarvesTheMountainAgainWithoutTheDisplacedFace) {
  ok("rushmore_pick", pick(12, "23"));
  ok("rushmore_unpick", unpick(12));
  // 12 is not qualified and leaves; 23 was displaced by the pick, so 24 takes the place.
  EXPECT_EQ(mountain(), "20,2028,NULL;21,2028,NULL;22,2028,NULL;24,2029,NULL;");
  // The second event has 24 replacing the unpicked 12, with NULL for the coach because the carving
  // chose him.
  EXPECT_EQ(events_after_carving(), "2029,12,23,50;2029,24,12,NULL;");
}

// With 23 displaced, 24 is the best man left for the fourth place, so he stays: the year remains
// 2029, picked_by turns NULL and no second event is written.
TEST_F(RushmorePicks, UnpickingAFaceThatEarnsItsPlaceOnlyClearsTheMark) {
  ok("rushmore_pick", pick(24, "23"));
  ok("rushmore_unpick", unpick(24));
  EXPECT_EQ(mountain(), "20,2028,NULL;21,2028,NULL;22,2028,NULL;24,2029,NULL;");
  EXPECT_EQ(events_after_carving(), "2029,24,23,50;");
}

TEST_F(RushmorePicks, AnUnpickedFaceWithNoOneToReplaceHimLeavesNoEvent) {
  ok("rushmore_pick", pick(12, "23"));
  // Without seasons 24 can't step in, so the fourth place stays empty once 12 leaves.
  db->exec("DELETE FROM player_seasons WHERE player_id = 24");
  ok("rushmore_unpick", unpick(12));
  EXPECT_EQ(mountain(), "20,2028,NULL;21,2028,NULL;22,2028,NULL;");
  EXPECT_EQ(events_after_carving(), "2029,12,23,50;");
}

}  // namespace
}  // namespace hm::app
