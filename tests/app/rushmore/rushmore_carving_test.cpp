/*
 * Closing a year must put the best finished careers on the mountains. The carving tests store
 * season lines, run carve for a year and compare two tables as text: rushmore_faces holds who is
 * up now, rushmore_events the log of changes. A later carve builds on the rows an earlier one
 * left, so the order of calls inside a test matters. The backfill tests expect one
 * backfill_rushmore call to rebuild both tables from the stored seasons.
 */
#include <gtest/gtest.h>

#include "app/rushmore/backfill_rushmore.hpp"
#include "app/rushmore/rushmore_faces.hpp"
#include "tests/app/rushmore/rushmore_fixture.hpp"

namespace hm::app {
namespace {

class RushmoreCarving : public test::RushmoreSave {
 protected:
  // Sorted by key, so this text says nothing about the order in which faces were carved.
  std::string faces(const std::string& where = "1") {
    return rows("SELECT scope, scope_id, player_id, year, picked_by FROM rushmore_faces WHERE " + where +
                " ORDER BY scope, scope_id, player_id");
  }
  // Rowid order keeps the order of insertion, which lets a test check that better faces are logged
  // first.
  std::string events(const std::string& where = "1") {
    return rows("SELECT year, scope, scope_id, player_id, replaced_id, picked_by FROM rushmore_events WHERE " + where +
                " ORDER BY rowid");
  }
  // Three qualified seniors of program 1, one of program 3; a junior and a one-season
  // senior who are no faces.
  void seniors() {
    // The value is thousandths of WAR for each of two seasons, so 2500 makes a career of 5.0; the
    // others come to 4.0, 3.0 and 3.6.
    career(10, 2500);
    career(11, 2000);
    career(12, 1500);
    career(30, 1800, 3);
    // His 10.0 WAR is the highest here, so he would lead every list he entered if unfinished
    // careers counted.
    player(13, 1, 2025);
    line(13, 2027, 5000);
    line(13, 2028, 5000);
    player(14);
    line(14, 2028, 8000);
  }
};

TEST_F(RushmoreCarving, TheCloseCarvesEveryMountainAndLogsEachFaceBestFirst) {
  seniors();
  const RushmoreCandidates boosters = carve(2028);
  EXPECT_EQ(faces(),
            "conference,1,10,2028,NULL;conference,1,11,2028,NULL;conference,1,12,2028,NULL;"
            "conference,2,30,2028,NULL;"
            "national,0,10,2028,NULL;national,0,11,2028,NULL;national,0,12,2028,NULL;national,0,30,2028,NULL;"
            "program,1,10,2028,NULL;program,1,11,2028,NULL;program,1,12,2028,NULL;program,3,30,2028,NULL;");
  // Nationally 30 comes before 12, as 3.6 WAR beats 3.0, though the faces above list them by id.
  EXPECT_EQ(events(),
            "2028,national,0,10,NULL,NULL;2028,national,0,11,NULL,NULL;2028,national,0,30,NULL,NULL;"
            "2028,national,0,12,NULL,NULL;"
            "2028,conference,1,10,NULL,NULL;2028,conference,1,11,NULL,NULL;2028,conference,1,12,NULL,NULL;"
            "2028,conference,2,30,NULL,NULL;"
            "2028,program,1,10,NULL,NULL;2028,program,1,11,NULL,NULL;2028,program,1,12,NULL,NULL;"
            "2028,program,3,30,NULL,NULL;");

  // The booster step gets each program's own list, the one-season senior included.
  ASSERT_EQ(boosters.programs.size(), 2u);
  const std::vector<RushmoreCandidate>& own = boosters.programs.at(1);
  ASSERT_EQ(own.size(), 4u);
  EXPECT_EQ(own[0].player_id, 14);
  EXPECT_EQ(own[0].seasons, 1u);
  EXPECT_EQ(own[1].player_id, 10);
  EXPECT_EQ(own[1].seasons, 2u);
  EXPECT_EQ(own[1].first_season, 2027);
  EXPECT_EQ(own[1].last_season, 2028);
  EXPECT_DOUBLE_EQ(own[1].war, 5.0);
  // WAR is measured against the list's best, the 8.0 of player 14, who cannot be a face himself:
  // 0.6 * 5.0 / 8.0 = 0.375.
  EXPECT_DOUBLE_EQ(own[1].score, 0.6 * 5.0 / 8.0);

  // Carving again with nothing new writes nothing.
  const std::string before = events();
  carve(2028);
  EXPECT_EQ(events(), before);

  // A better career arrives: a free place on the program's and conference's mountains, and
  // the weakest national face makes way.
  career(15, 3000);
  carve(2028);
  // The first carve logged 12 rows, four for each kind of mountain. Nationally all four places are
  // taken, so 15 with 6.0 WAR replaces 12 with 3.0; the other two mountains held three faces each.
  EXPECT_EQ(events("rowid > 12"),
            "2028,national,0,15,12,NULL;2028,conference,1,15,NULL,NULL;2028,program,1,15,NULL,NULL;");
  EXPECT_EQ(faces("scope = 'national'"),
            "national,0,10,2028,NULL;national,0,11,2028,NULL;national,0,15,2028,NULL;national,0,30,2028,NULL;");
}

TEST_F(RushmoreCarving, APlayerDisplacedByAPickStaysOffHisSchoolsMountainOnly) {
  seniors();
  // The non-null picked_by marks this as a pick, in which 11 took the place of 10. Only the event
  // is stored, so 11 still has to be carved as an ordinary face.
  db->exec("INSERT INTO rushmore_events VALUES (2028, 'program', 1, 11, 10, 50)");
  carve(2028);
  EXPECT_EQ(faces("scope = 'program' AND scope_id = 1"), "program,1,11,2028,NULL;program,1,12,2028,NULL;");
  EXPECT_EQ(faces("player_id = 10"), "conference,1,10,2028,NULL;national,0,10,2028,NULL;");
}

TEST_F(RushmoreCarving, AMountainWithoutCandidatesKeepsOnlyItsPicks) {
  player(20, 2);
  player(21, 2);
  // Neither player has a season line. They differ only in picked_by: 20 was carved, 21 was picked.
  db->exec("INSERT INTO rushmore_faces VALUES ('program', 2, 20, 2027, NULL), ('program', 2, 21, 2027, 50)");
  carve(2028);
  EXPECT_EQ(faces(), "program,2,21,2027,50;");
  // Taking 20 down leaves no event.
  EXPECT_EQ(events(), "");
}

class RushmoreBackfill : public RushmoreCarving {
 protected:
  void SetUp() override {
    RushmoreCarving::SetUp();
    for (std::int64_t program = 1; program <= 4; ++program) test::add_season(*db, {.program = program, .year = 2026});
    seniors();
    player(40, 1, 2023);  // a senior of 2027
    // Two seasons of 2.0 WAR qualify him at the 2027 close, a year before the other seniors
    // finish.
    line(40, 2026, 2000);
    line(40, 2027, 2000);
  }
};

// Replaying the closed years gives what closing them one by one gave.
TEST_F(RushmoreBackfill, ReplaysEveryClosedYearInTurn) {
  // The years must ascend: 40 has to be up from 2027 before the class of 2028 competes for the
  // remaining places.
  for (std::int64_t year : {2026, 2027, 2028}) carve(year);
  const std::string carved_faces = faces();
  const std::string carved_events = events();
  EXPECT_EQ(faces("player_id = 40"), "conference,1,40,2027,NULL;national,0,40,2027,NULL;program,1,40,2027,NULL;");
  // 40 keeps his 2027 face; the three best of 2028 join him and 12 is fifth.
  EXPECT_EQ(faces("scope = 'national'"),
            "national,0,10,2028,NULL;national,0,11,2028,NULL;national,0,30,2028,NULL;national,0,40,2027,NULL;");

  db->exec("DELETE FROM rushmore_faces");
  db->exec("DELETE FROM rushmore_events");
  backfill_rushmore(*db);
  EXPECT_EQ(faces(), carved_faces);
  EXPECT_EQ(events(), carved_events);
}

TEST_F(RushmoreBackfill, LeavesASaveWithRushmoreRowsOrOneClosedYearAlone) {
  // A single event is enough to stop the backfill, even with no faces stored.
  db->exec("INSERT INTO rushmore_events VALUES (2026, 'national', 0, 40, NULL, NULL)");
  backfill_rushmore(*db);
  EXPECT_EQ(faces(), "");
  db->exec("DELETE FROM rushmore_events");
  db->exec("DELETE FROM seasons WHERE year != 2028");
  backfill_rushmore(*db);
  EXPECT_EQ(events(), "");
  // One program's season makes 2027 a second closed year, and the backfill then runs.
  test::add_season(*db, {.program = 1, .year = 2027});
  backfill_rushmore(*db);
  EXPECT_NE(faces(), "");
}

}  // namespace
}  // namespace hm::app
