/*
 * Follows a rivalry from single games to the final picks. Each game adds heat to a running total
 * for its pair of programs, kept in base-year units; the weights step turns those totals into
 * current heat, and the last step picks pairs by heat and meetings. The running map carries over
 * between seasons, so the second season's check depends on the first call having filled it.
 */
#include "engine/rivalry/rivalry_heat.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace hm::engine {
namespace {

RivalryGame game(std::int64_t home, std::int64_t away, std::uint32_t hr, std::uint32_t ar, GameStage stage = GameStage::regular,
                 std::uint32_t innings = 9, bool elim = false, bool field = false) {
  return {2030, home, away, hr, ar, innings, stage, elim, field};
}

TEST(GameHeat, StakesAddUp) {
  struct Case {
    RivalryGame g;
    double heat;
  };
  const Case cases[] = {
      {game(1, 2, 4, 3, GameStage::regular, 11, false, true), 3.75},
      {game(1, 2, 4, 3, GameStage::conference, 9, true, true), 7.5},
      {game(1, 2, 6, 2, GameStage::cws, 9, true, true), 10.0},
      {game(1, 2, 3, 4, GameStage::final, 10, false, false), 7.5},
      {game(1, 2, 5, 3, GameStage::regular), 1.0},  // two runs is no one-run game
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(game_heat(c.g), c.heat);
}

TEST(GameHeat, SeasonFactorAndBalance) {
  EXPECT_DOUBLE_EQ(season_factor(2030, 2030), 1.0);
  // The factor is 1 / 0.9^5. Newer seasons are scaled up, so stored totals from older ones need no
  // yearly rewrite.
  EXPECT_NEAR(season_factor(2030, 2035), 1.69351, 1e-5);
  EXPECT_DOUBLE_EQ(series_balance(10, 5), 1.0);
  // Seven wins in ten is 0.2 away from even, and twice that is taken from 1, giving 0.6. With no
  // meetings there is no share to compute, so a fixed 0.25 is returned.
  EXPECT_DOUBLE_EQ(series_balance(10, 7), 0.6);
  EXPECT_DOUBLE_EQ(series_balance(10, 3), 0.6);
  EXPECT_NEAR(series_balance(10, 9), 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(series_balance(0, 0), 0.25);
}

TEST(RivalryHeatPairs, GamesAndTopTwoTouchPairs) {
  Running running;
  // Program 1 wins the first game away and the second at home; the pair is stored with the lower
  // id first either way.
  const auto touched = rivalry_heat_pairs(running, 2030, 2030, {game(3, 1, 2, 5), game(1, 3, 5, 4)},
                                          {{2030, 1, 3}, {2030, 2, 4}});
  ASSERT_EQ(touched, (std::vector<ProgramPair>{{1, 3}}));  // 2 and 4 never met
  const PairRunning& e = running.at({1, 3});
  EXPECT_EQ(e.meetings, 2u);
  EXPECT_EQ(e.a_wins, 2u);  // program 1 won both, home or away
  // The three-run game gives 1, the one-run game 2, and finishing as the top two together 3.
  EXPECT_DOUBLE_EQ(e.weight, 1.0 + 2.0 + 3.0);
  EXPECT_EQ(running.size(), 1u);

  // Next season: a top-two finish alone counts for a pair met before, in base-year units.
  const auto next = rivalry_heat_pairs(running, 2030, 2031, {}, {{2031, 3, 1}});
  EXPECT_EQ(next, (std::vector<ProgramPair>{{1, 3}}));
  EXPECT_NEAR(running.at({1, 3}).weight, 6.0 + 3.0 / 0.9, 1e-12);
  EXPECT_TRUE(rivalry_heat_pairs(running, 2030, 2032, {}, {}).empty());
}

TEST(RivalryWeights, DecayAndBalance) {
  Running running{{{1, 2}, {10.0, 10, 7}}};
  const auto heats = rivalry_weights(running, 2030, 2031);
  ASSERT_EQ(heats.size(), 1u);
  // The stored 10 loses a tenth for the season passed, then is scaled by the balance of 7 wins in
  // 10, giving 5.4.
  EXPECT_NEAR(heats[0].heat, 10.0 * 0.9 * 0.6, 1e-12);
  EXPECT_EQ(heats[0].meetings, 10u);
  EXPECT_TRUE(rivalry_weights({}, 2030, 2030).empty());
}

TEST(PickRivalries, ThresholdsAndTwoHottest) {
  const std::vector<PairHeat> heats = {
      {1, 2, 50.0, 6, 3}, {1, 3, 40.0, 6, 3}, {1, 4, 30.0, 6, 3},  // 1 keeps 50 and 40; 4 keeps 30
      {5, 6, 20.0, 6, 3},                                           // exactly at the thresholds
      {7, 8, 99.0, 5, 2},                                           // too few meetings
      {9, 10, 19.99, 9, 4}, {11, 12, std::nan(""), 9, 4},
  };
  // A pair survives if either program has it among its two hottest, which is why 1 and 4 stay. The
  // limits are 20.0 heat and 6 meetings, both inclusive, and a heat that is not a number is
  // dropped.
  const auto picks = pick_rivalries(heats);
  std::vector<ProgramPair> pairs;
  for (const PairHeat& p : picks) pairs.push_back({p.program_a, p.program_b});
  EXPECT_EQ(pairs, (std::vector<ProgramPair>{{1, 2}, {1, 3}, {1, 4}, {5, 6}}));

  // Program 1 with a third pair nobody else keeps, and a tie settled by the lower pair.
  const std::vector<PairHeat> crowded = {
      {1, 2, 30.0, 6, 3}, {1, 3, 30.0, 6, 3}, {1, 4, 30.0, 6, 3},
      {2, 4, 90.0, 6, 3}, {2, 5, 80.0, 6, 3}, {3, 4, 95.0, 6, 3}, {3, 5, 85.0, 6, 3},
      {4, 5, 99.0, 6, 3}};
  pairs.clear();
  for (const PairHeat& p : pick_rivalries(crowded)) pairs.push_back({p.program_a, p.program_b});
  // Program 1's three pairs tie at 30, so it keeps those with 2 and 3. Program 4 prefers 99 and
  // 95, so nobody keeps 1 and 4. The result is in pair order, not by heat.
  EXPECT_EQ(pairs, (std::vector<ProgramPair>{{1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}}));
  EXPECT_TRUE(pick_rivalries({}).empty());
}

}  // namespace
}  // namespace hm::engine
