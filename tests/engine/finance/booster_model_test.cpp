/*
 * Checks the wording and numbers that describe boosters: how much they can give, how an award is
 * titled, and the one-line background of a former player. That line joins position, years and the
 * most impressive honour, which is found by grouping awards and comparing the groups. Most of the
 * background cases vary one thing at a time, weight, then count, then order, to show which rule
 * decides.
 */
#include "engine/finance/booster_model.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hm::engine {
namespace {

// The team number matters for All-American awards, where a lower team carries less weight. Other
// kinds can leave it at 1.
AlumniAward national(AwardKind kind, std::int64_t year, std::int64_t team = 1) { return {kind, true, team, "", year}; }
AlumniAward conference(AwardKind kind, std::int64_t year) { return {kind, false, 1, "SEC", year}; }

TEST(BoosterModel, CapacityFromTheDraw) {
  EXPECT_EQ(capacity_for_draw(0, 0.0), 8'000);
  EXPECT_EQ(capacity_for_draw(60, 0.0), 98'000);
  // The score adds up to half of the base: 50,000 x (1 + 0.5 x 0.8) = 70,000. A negative score
  // takes nothing away.
  EXPECT_EQ(alumni_capacity(50'000, 0.8), 70'000);
  EXPECT_EQ(alumni_capacity(50'000, 3.0), 75'000);  // the score counts at most 1
  EXPECT_EQ(alumni_capacity(50'000, -1.0), 50'000);
}

TEST(BoosterModel, AwardTitles) {
  EXPECT_EQ(award_title(national(AwardKind::player_of_year, 2030)), "National Player of the Year");
  EXPECT_EQ(award_title(conference(AwardKind::pitcher_of_year, 2030)), "SEC Pitcher of the Year");
  // All-American has no league prefix even when the award carries a conference, while the
  // all-conference title is built from that name.
  EXPECT_EQ(award_title(conference(AwardKind::all_american, 2030)), "All-American");
  EXPECT_EQ(award_title(conference(AwardKind::all_conference, 2030)), "All-SEC");
  EXPECT_EQ(award_title(national(AwardKind::gold_glove, 2030)), "Gold Glove");
  EXPECT_EQ(award_title(conference(AwardKind::silver_slugger, 2030)), "SEC Silver Slugger");
}

TEST(BoosterModel, AlumniBackgroundNamesTheBestHonour) {
  // The closing year is cut to two digits when both years share a century. A single season shows
  // one year, and 1999 to 2001 is written in full.
  EXPECT_EQ(alumni_background(Position::SS, 2027, 2030, {}), "Shortstop, 2027\u201330.");
  EXPECT_EQ(alumni_background(Position::C, 2031, 2031, {}), "Catcher, 2031.");
  EXPECT_EQ(alumni_background(Position::RP, 1999, 2001, {}), "Reliever, 1999\u20132001.");
  EXPECT_EQ(alumni_background(Position::CF, 2101, 2105, {}), "Center fielder, 2101\u201305.");

  // Awards of one kind are counted together though another kind stands between them. The repeated
  // honour replaces the year with a count.
  const std::vector<AlumniAward> two_time = {national(AwardKind::all_american, 2029),
                                             conference(AwardKind::player_of_year, 2029),
                                             national(AwardKind::all_american, 2028)};
  EXPECT_EQ(alumni_background(Position::SS, 2027, 2030, two_time), "Shortstop, 2027\u201330. Two-time All-American.");

  // A single award is shown with its own year, not with the years played.
  const std::vector<AlumniAward> freshman = {national(AwardKind::freshman_of_year, 2031)};
  EXPECT_EQ(alumni_background(Position::SP, 2031, 2031, freshman),
            "Starting pitcher, 2031. 2031 National Freshman of the Year.");

  // One national player of the year (10) outweighs four Gold Gloves (3).
  std::vector<AlumniAward> gloves(4, national(AwardKind::gold_glove, 2030));
  // Weights are not summed within a group: four Gloves would make 12 and beat the 10.
  gloves.push_back(national(AwardKind::player_of_year, 2031));
  EXPECT_EQ(alumni_background(Position::B2, 2028, 2031, gloves),
            "Second baseman, 2028\u201331. 2031 National Player of the Year.");

  // Equal weights: more awards win, then the group met first.
  const std::vector<AlumniAward> more = {national(AwardKind::all_american, 2030, 3), national(AwardKind::gold_glove, 2028),
                                         national(AwardKind::gold_glove, 2029), national(AwardKind::all_american, 2029, 2),
                                         national(AwardKind::gold_glove, 2030)};
  // All-American weighs 4 (its second team), so it wins over three Gold Gloves of 3.
  EXPECT_EQ(alumni_background(Position::LF, 2027, 2030, more), "Left fielder, 2027\u201330. Two-time All-American.");
  // Both All-American entries are now third team, which levels the weights, and three Gloves beat
  // two.
  const std::vector<AlumniAward> tie = {national(AwardKind::all_american, 2030, 3), national(AwardKind::gold_glove, 2028),
                                        national(AwardKind::gold_glove, 2029), national(AwardKind::all_american, 2029, 3),
                                        national(AwardKind::gold_glove, 2030)};
  EXPECT_EQ(alumni_background(Position::LF, 2027, 2030, tie), "Left fielder, 2027\u201330. Three-time Gold Glove.");
  // With two awards on each side, the All-American group wins because its first entry comes
  // earlier in the list.
  const std::vector<AlumniAward> first = {national(AwardKind::all_american, 2030, 3), national(AwardKind::gold_glove, 2028),
                                          national(AwardKind::gold_glove, 2029), national(AwardKind::all_american, 2029, 3)};
  EXPECT_EQ(alumni_background(Position::LF, 2027, 2030, first), "Left fielder, 2027\u201330. Two-time All-American.");
}

TEST(BoosterModel, BackgroundLinesTakeTheState) {
  // The state replaces a placeholder in the line. A line without one must come back unchanged.
  EXPECT_EQ(background_line(kBoosterBackgrounds[0], "Texas"), "Owns six car dealerships across Texas");
  EXPECT_EQ(background_line(kBoosterBackgrounds[1], "Texas"), "Retired orthopedic surgeon");
}

}  // namespace
}  // namespace hm::engine
