/*
 * Checks the work the staff does for the user: the automatic week of scouting and pitching, the
 * target suggestions and the report on the week just ended. Replies are compared with the
 * scouting_reports, recruit_pitches and recruit_favorites tables, where the commands store their
 * results. Order matters, because work already done is not offered again by a second call, and the
 * report exists once a week has been ended.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct StaffHelp : test::RecruitingFixture {
  void SetUp() override {
    RecruitingFixture::SetUp();
    open_recruiting();
  }
};

TEST_F(StaffHelp, TheAutoWeekSpendsEveryReportAndPitchLeft) {
  const json::value first = ok("auto_recruit_week");
  const json::array& scouted = first.at("scouted").as_array();
  const json::array& pitches = first.at("pitches").as_array();
  // Three coaches of scouting 40: six reports; rated 50, 40 and 50: 4 + 3 + 4 pitches, as
  // far as the week's targets reach (twice the four open spots).
  EXPECT_EQ(scouted.size(), 6u);
  EXPECT_EQ(pitches.size(), 8u);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM scouting_reports"), 6);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_pitches WHERE program_id = 1 AND busted = 0"), 8);
  // No suggestions were asked for, so the automatic week starred its eight targets itself.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_favorites"), 8);
  for (const json::value& p : pitches) {
    // A pitch may leave the user's place as it was, but must not push him further down the line.
    EXPECT_LE(p.at("after").as_int64(), p.at("before").as_int64());
    EXPECT_GE(p.at("gain").as_int64(), 0);
    EXPECT_TRUE(p.at("coach").as_string().starts_with("Coach C1-"));
  }
  const json::value state = ok("recruiting_state");
  EXPECT_EQ(state.at("scouts_used").as_int64(), state.at("scouts_max").as_int64());

  // Eight of the 11 pitches were made, so the second call runs out of targets and not of pitches.
  // It still succeeds, with two empty lists.
  const json::value second = ok("auto_recruit_week");
  EXPECT_TRUE(second.at("scouted").as_array().empty());
  EXPECT_TRUE(second.at("pitches").as_array().empty());

  db->exec("UPDATE game SET recruiting_week = 5");
  EXPECT_EQ(run("auto_recruit_week").text, "recruiting weeks are over");
}

TEST_F(StaffHelp, SuggestionsStarNewTargetsOnce) {
  const json::value picks = ok("suggest_targets");
  ASSERT_TRUE(picks.is_array());
  EXPECT_FALSE(picks.as_array().empty());
  EXPECT_LE(picks.as_array().size(), 8u);  // twice the four open spots
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_favorites"), static_cast<std::int64_t>(picks.as_array().size()));
  EXPECT_EQ(run("suggest_targets").text, "[]");

  // A limit of 30 equals the current roster, so there are no open spots and twice zero leaves no
  // targets. The stars are deleted next so that the empty answer can't come from the earlier
  // picks.
  db->exec("UPDATE programs SET roster_limit = 30 WHERE id = 1");
  db->exec("DELETE FROM recruit_favorites");
  EXPECT_EQ(run("suggest_targets").text, "[]");
  db->exec("UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(run("suggest_targets").text, "choose a program first");
}

TEST_F(StaffHelp, TheWeekReportComparesPlacesBeforeAndAfterTheWeek) {
  EXPECT_EQ(run("recruiting_week_report").text, "no recruiting week to report");
  // Target every recruit, so the rivals' pitches all count.
  db->exec("INSERT INTO recruit_favorites SELECT id FROM players WHERE stars IS NOT NULL");
  ok("auto_recruit_week");
  ok("end_recruiting_week");
  const json::value report = ok("recruiting_week_report");
  EXPECT_EQ(report.at("week").as_int64(), 1);
  EXPECT_EQ(report.at("targets").as_int64(), 30);
  // All thirty recruits are targets here, yet the automatic week still pitches just eight.
  EXPECT_EQ(report.at("pitches").as_int64(), 8);
  EXPECT_EQ(report.at("gained").as_int64(), scalar("SELECT SUM(gain) FROM recruit_pitches WHERE program_id = 1"));
  EXPECT_EQ(report.at("open_slots").as_int64(), 4);
  EXPECT_EQ(report.at("rival_pitches").as_int64(), scalar("SELECT COUNT(*) FROM recruit_pitches WHERE program_id <> 1"));
  const json::array& rivals = report.at("rivals").as_array();
  // Every program but the user's is listed, most pitches first, with equal counts allowed side by
  // side.
  EXPECT_EQ(rivals.size(), 5u);
  for (std::size_t i = 1; i < rivals.size(); ++i)
    EXPECT_GE(rivals[i - 1].at("pitches").as_int64(), rivals[i].at("pitches").as_int64());
  EXPECT_FALSE(report.at("moves").as_array().empty());
  for (const json::value& m : report.at("moves").as_array()) {
    EXPECT_LE(m.at("passed_by").as_array().size(), 3u);
    // A target is listed when his place changed or a rival passed the user. A move from 2 to 2
    // therefore needs at least one name in passed_by.
    EXPECT_TRUE(m.at("before").as_int64() != m.at("after").as_int64() || !m.at("passed_by").as_array().empty());
  }
  // Every recruit is a target, so the leads after the week are the board's first places.
  const json::value board = ok("recruits");
  std::int64_t first_places = 0;
  // The comparison gives 1 or 0, so the sum counts the rows ranked first.
  for (const json::value& row : board.as_array()) first_places += row.at("rank").as_int64() == 1;
  EXPECT_EQ(report.at("leading_after").as_int64(), first_places);
}

}  // namespace
}  // namespace hm::app
