#include "engine/staff/pitcher_rankings.hpp"

#include <gtest/gtest.h>

#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

using test::make_pitcher;

using Indices = std::vector<std::size_t>;

TEST(PitcherRankings, ListedRoleBonusDecidesCloseCalls) {
  // The reliever's starter-weighted ratings are 2.9 points above the
  // starter's: the starter's +3 still puts him first in the rotation, and the
  // reliever's own +3 puts him first in the bullpen.
  Pitcher sp = make_pitcher(1, Position::SP, 50);
  Pitcher rp = make_pitcher(2, Position::RP, 50);
  rp.ratings[PitcherRating::fastball] += 2.9 * 100 / 33;
  const Pitcher staff[] = {rp, sp};
  EXPECT_NEAR(role_value(rp, PitchingRole::starter), 52.9, 1e-9);
  EXPECT_DOUBLE_EQ(role_value(sp, PitchingRole::starter), 53.0);
  EXPECT_EQ(pick_rotation(staff), (Indices{1, 0}));
  EXPECT_EQ(rank_bullpen(staff, Indices{}), (Indices{0, 1}));
}

TEST(PitcherRankings, EqualPitchersKeepRosterOrderEverywhere) {
  std::vector<Pitcher> staff;
  for (int i = 0; i < 6; ++i) staff.push_back(make_pitcher(i + 1, Position::RP, 55));
  staff.push_back(make_pitcher(7, Position::SP, 40));
  EXPECT_EQ(pick_rotation(staff), (Indices{0, 1, 2, 3}));
  EXPECT_EQ(rank_bullpen(staff, pick_rotation(staff)), (Indices{4, 5, 6}));
  EXPECT_EQ(sort_pitchers_for_start({0, 1, 2, 3, 4, 5}, staff), (Indices{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(day_bullpen_order({6, 5, 4}, staff), (Indices{5, 4, 6}));
  EXPECT_EQ(sort_by_role_value({6, 2, 1}, staff, PitchingRole::starter), (Indices{2, 1, 6}));
}

TEST(PitcherRankings, ThreePitchersAreTheWholeRotation) {
  const Pitcher staff[] = {make_pitcher(1, Position::SP, 45), make_pitcher(2, Position::RP, 60),
                           make_pitcher(3, Position::SP, 50)};
  EXPECT_EQ(pick_rotation(staff), (Indices{1, 2, 0}));
  EXPECT_TRUE(rank_bullpen(staff, pick_rotation(staff)).empty());
}

TEST(PitcherRankings, DayValuesCountReadiness) {
  Pitcher p = make_pitcher(1, Position::SP, 60);
  EXPECT_DOUBLE_EQ(day_value(p, PitchingRole::starter), role_value(p, PitchingRole::starter));
  p.readiness.percent = 50;  // 7.5 points off three ratings, stamina term at 0.7
  EXPECT_DOUBLE_EQ(day_value(p, PitchingRole::starter),
                   (8 * 60 * 0.7 + 33 * 52.5 + 19 * 52.5 + 26 * 52.5 + 14 * 60) / 100 + 3);
  EXPECT_DOUBLE_EQ(day_value(p, PitchingRole::reliever),
                   (3 * 60 * 0.7 + 33 * 52.5 + 19 * 52.5 + 30 * 52.5 + 15 * 60) / 100);

  // An available arm, however weak, goes ahead of every unavailable one.
  Pitcher weak = make_pitcher(2, Position::RP, 30);
  Pitcher tired = make_pitcher(3, Position::RP, 75);
  tired.readiness.relief_available = false;
  Pitcher fresh = make_pitcher(4, Position::RP, 70);
  Pitcher worn = make_pitcher(5, Position::RP, 80);
  worn.readiness.relief_available = false;
  worn.readiness.percent = 40;
  const Pitcher pen[] = {tired, weak, worn, fresh};
  EXPECT_EQ(day_bullpen_order({0, 1, 2, 3}, pen), (Indices{3, 1, 0, 2}));
}

// The user's starter choices: fit to start first even when a tired arm rates higher; the
// listing bonus counts for nothing; equal pitchers keep roster order.
TEST(PitcherRankings, StartCandidatesFitFirstThenByDayRating) {
  Pitcher tired = make_pitcher(1, Position::SP, 70);
  tired.readiness.start_available = false;
  const Pitcher rp = make_pitcher(2, Position::RP, 52);
  const Pitcher sp = make_pitcher(3, Position::SP, 51);  // 51 + 3 listed would beat 52
  const Pitcher twin = make_pitcher(4, Position::RP, 52);
  const Pitcher staff[] = {tired, rp, sp, twin};
  EXPECT_EQ(start_candidate_order(staff), (Indices{1, 3, 2, 0}));
  EXPECT_DOUBLE_EQ(role_rating(sp, PitchingRole::starter), 51.0);
  EXPECT_DOUBLE_EQ(role_value(sp, PitchingRole::starter), 54.0);
}

}  // namespace
}  // namespace hm::engine
