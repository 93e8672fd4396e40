/*
 * Checks how a team's hitters, fielding positions and pitchers are reduced to lineup, defense,
 * rotation and bullpen values. The helpers build players whose ratings are all equal, so a
 * weighted mean returns that same number and a test can change one rating or position and see its
 * effect alone. Most cases pass index lists into the hitter and pitcher vectors to
 * lineup_strength, leaving the units not under test empty. The last case goes through
 * preview_side_strength, whose Side holds the players themselves.
 */
#include "engine/preview/team_strength.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hm::engine {
namespace {

Hitter hitter(Position listed, double all = 50.0) {
  Hitter h;
  h.listed = listed;
  h.ratings.fill(all);
  return h;
}

Pitcher pitcher(double all, Position listed = Position::SP) {
  Pitcher p;
  p.listed = listed;
  p.ratings.fill(all);
  return p;
}

TEST(TeamStrength, EmptyListsGiveTheFixedUnits) {
  const TeamStrength s = lineup_strength({}, {}, {}, {}, {});
  EXPECT_EQ(s, (TeamStrength{0.0, 50.0, 0.0, 30.0}));
  // A lineup with nobody in the field (all DH) also leaves defense at 50.
  const std::vector<Hitter> h = {hitter(Position::DH, 60.0)};
  const std::vector<LineupSlot> dh = {{0, Position::DH}};
  const TeamStrength d = lineup_strength(h, dh, {}, {}, {});
  EXPECT_DOUBLE_EQ(d.lineup, 60.0);
  EXPECT_EQ(d.defense, 50.0);
  // Four equal units come back unchanged, which a weighted mean gives when its weights sum to 1.
  EXPECT_DOUBLE_EQ(team_rating({50, 50, 50, 50}), 50.0);
}

TEST(TeamStrength, LineupIsTheMeanBattingValueDhIncluded) {
  Hitter a = hitter(Position::C);
  // The first four ratings give 25.2 + 10.8 + 10 + 5.1 = 51.1, so the differing last four must not
  // reach the lineup value. With the DH at 40 the mean is 45.55.
  a.ratings = {70, 40, 50, 30, 60, 20, 20, 55};
  const std::vector<Hitter> h = {a, hitter(Position::DH, 40.0)};
  const std::vector<LineupSlot> lineup = {{0, Position::C}, {1, Position::DH}};
  const double first = 0.36 * 70 + 0.27 * 40 + 0.20 * 50 + 0.17 * 30;
  EXPECT_DOUBLE_EQ(lineup_strength(h, lineup, {}, {}, {}).lineup, (first + 40.0) / 2);
}

TEST(TeamStrength, OutOfPositionPenaltyLowersGlovesOnly) {
  struct Case {
    Position listed, at;
    double penalty;
  };
  const Case cases[] = {
      {Position::SS, Position::SS, 0}, {Position::B2, Position::SS, 3},
      {Position::B1, Position::SS, 4}, {Position::C, Position::SS, 5},
      {Position::CF, Position::SS, 5}, {Position::DH, Position::SS, 6},
      {Position::SP, Position::SS, 6}, {Position::SS, Position::C, 8},
      {Position::C, Position::C, 0},   {Position::LF, Position::B1, 2},
      {Position::LF, Position::RF, 3}, {Position::B3, Position::CF, 5},
  };
  // Glove weight over position weight: C 5.55/9.69, 1B 4.63/4.63, SS 5.70/10.75,
  // RF 4.36/7.26, CF 6.92/10.69.
  auto glove_share = [](Position at) {
    switch (at) {
      case Position::C: return 5.55 / 9.69;
      case Position::B1: return 1.0;
      case Position::SS: return 5.70 / 10.75;
      case Position::RF: return 4.36 / 7.26;
      case Position::CF: return 6.92 / 10.69;
      // A case at a position without a share here would expect exactly 50 whatever its penalty, so
      // add the share together with the case.
      default: return 0.0;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(position_code(c.listed)) + " at " + std::string(position_code(c.at)));
    const std::vector<Hitter> h = {hitter(c.listed)};
    // One fielder makes the position weight cancel out, leaving the penalty times the glove share:
    // a B2 at SS loses 3 * 5.70 / 10.75, about 1.59, for a defense near 48.41.
    const std::vector<LineupSlot> lineup = {{0, c.at}};
    EXPECT_NEAR(lineup_strength(h, lineup, {}, {}, {}).defense,
                50.0 - c.penalty * glove_share(c.at), 1e-9);
  }
}

TEST(TeamStrength, DefenseWeighsFieldersByPositionWeight) {
  Hitter c = hitter(Position::C);
  c.ratings[HitterRating::c_glove] = 70;
  c.ratings[HitterRating::arm] = 60;
  Hitter first = hitter(Position::B1);
  first.ratings[HitterRating::if_glove] = 40;
  const std::vector<Hitter> h = {c, first, hitter(Position::DH, 80)};
  const std::vector<LineupSlot> lineup = {{0, Position::C}, {1, Position::B1}, {2, Position::DH}};
  // The catcher comes to 636.9 / 9.69, about 65.73, and the team to 822.1 / 14.32, about 57.41.
  // The DH's 80 must not enter either sum.
  const double catcher = (5.55 * 70 + 4.14 * 60) / 9.69;
  const double expected = (catcher * 9.69 + 40.0 * 4.63) / (9.69 + 4.63);
  EXPECT_NEAR(lineup_strength(h, lineup, {}, {}, {}).defense, expected, 1e-9);
}

TEST(TeamStrength, PitchingUnitsUseRoleRatingsWithoutTheListedBonus) {
  // Starter rating: 8 stamina, 33 fastball, 19 offspeed, 26 control, 14 iq (over 100).
  Pitcher ace = pitcher(60);
  ace.ratings = {80, 60, 50, 40, 70};
  const std::vector<Pitcher> p = {ace,        pitcher(40), pitcher(50, Position::RP),
                                  pitcher(45), pitcher(55), pitcher(35),
                                  pitcher(65), pitcher(30)};
  // This is 5590 / 100 = 55.9, so the rotation averages 47.95 with the second starter's 40.
  const double ace_start = (8 * 80 + 33 * 60 + 19 * 50 + 26 * 40 + 14 * 70) / 100.0;
  const std::vector<std::size_t> rotation = {0, 1};
  const std::vector<std::size_t> one = {2};
  EXPECT_DOUBLE_EQ(lineup_strength({}, {}, p, rotation, one).rotation, (ace_start + 40.0) / 2);
  EXPECT_DOUBLE_EQ(lineup_strength({}, {}, p, rotation, one).bullpen, 50.0);

  // Six relievers: the sixth does not count, the five weights sum to 1.
  const std::vector<std::size_t> six = {2, 3, 4, 5, 6, 7};
  // Weights follow the order of the index list, not the ratings: 14 + 10.8 + 11 + 5.6 + 7.8 =
  // 49.2.
  const double expected = 0.28 * 50 + 0.24 * 45 + 0.20 * 55 + 0.16 * 35 + 0.12 * 65;
  EXPECT_NEAR(lineup_strength({}, {}, p, rotation, six).bullpen, expected, 1e-9);
  const std::vector<std::size_t> two = {3, 4};
  // With fewer than five relievers the sum is divided by the weights in use, here 25.8 / 0.52,
  // about 49.62. Without that division a short bullpen would score far too low.
  EXPECT_NEAR(lineup_strength({}, {}, p, rotation, two).bullpen, (0.28 * 45 + 0.24 * 55) / 0.52,
              1e-9);
}

TEST(TeamStrength, PreviewSideUsesTheStarterAloneAndTheBullpenInOrder) {
  Side side;
  for (int i = 0; i < 9; ++i) {
    // The ratings run from 40 to 48 with the 48 at DH, so the lineup mean is 44 while the eight
    // fielders, all weighted as LF, average 43.5.
    side.lineup.push_back({hitter(Position::LF, 40.0 + i), i == 8 ? Position::DH : Position::LF});
  }
  side.starter = pitcher(70);
  side.bullpen = {pitcher(30, Position::RP), pitcher(60, Position::RP)};
  side.bench = {hitter(Position::C, 80)};
  const TeamStrength s = preview_side_strength(side);
  EXPECT_DOUBLE_EQ(s.lineup, 44.0);
  EXPECT_DOUBLE_EQ(s.rotation, 70.0);
  // The weaker reliever is listed first and keeps the larger weight, giving about 43.85; sorting
  // by rating would give about 46.15.
  EXPECT_NEAR(s.bullpen, (0.28 * 30 + 0.24 * 60) / 0.52, 1e-9);
  EXPECT_NEAR(s.defense, (40.0 + 41 + 42 + 43 + 44 + 45 + 46 + 47) / 8, 1e-9);
}

}  // namespace
}  // namespace hm::engine
