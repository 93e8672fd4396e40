/*
 * Checks the ratings computed from a list of game scores, first on tiny schedules solvable by
 * hand, then on a random one through properties that hold for the whole league. Ratings are
 * relative: offence and defence each sum to zero, and a gap between two teams reads as a run
 * margin.
 */
#include "engine/power/power_ratings.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/rng.hpp"

namespace hm::engine {
namespace {

TEST(PowerRatings, NoGamesNoRatings) { EXPECT_TRUE(compute_power_ratings({}).empty()); }

TEST(PowerRatings, OneFiveToThreeGame) {
  // Fields are home, away, home runs, away runs. The margin of 2 splits into ratings of +1 and -1.
  const std::vector<GameScore> games = {{7, 3, 5, 3}};
  const auto r = compute_power_ratings(games);
  ASSERT_EQ(r.size(), 2u);
  const PowerRating& winner = r.at(7);
  const PowerRating& loser = r.at(3);
  EXPECT_DOUBLE_EQ(winner.off, 1.0);
  EXPECT_DOUBLE_EQ(winner.def, 0.0);
  EXPECT_DOUBLE_EQ(winner.rating, 1.0);
  // With one opponent, the schedule strength is that opponent's rating.
  EXPECT_DOUBLE_EQ(winner.sos, -1.0);
  EXPECT_DOUBLE_EQ(loser.off, -1.0);
  EXPECT_DOUBLE_EQ(loser.rating, -1.0);
  EXPECT_DOUBLE_EQ(loser.sos, 1.0);
  // No residual: the spread is floored to 1.
  EXPECT_NEAR(winner.expected_wins, 0.96783, 5e-6);
  EXPECT_NEAR(loser.expected_wins, 0.03217, 5e-6);
}

TEST(PowerRatings, ADrawnReturnGameHalvesTheMargin) {
  const std::vector<GameScore> games = {{1, 2, 5, 3}, {2, 1, 4, 4}};
  const auto r = compute_power_ratings(games);
  // Margins of 2 and 0 average 1, so the ratings sit half a run either side of zero.
  EXPECT_NEAR(r.at(1).rating, 0.5, 1e-9);
  EXPECT_NEAR(r.at(2).rating, -0.5, 1e-9);
  EXPECT_NEAR(r.at(1).def, 0.0, 1e-9);
  EXPECT_NEAR(r.at(2).def, 0.0, 1e-9);
  EXPECT_NEAR(r.at(1).expected_wins, 1.69159, 5e-6);
  EXPECT_NEAR(r.at(2).expected_wins, 0.30841, 5e-6);
}

TEST(PowerRatings, CentredAndExpectedWinsSumToTheGames) {
  // A fixed seed keeps the schedule repeatable.
  Rng rng(11);
  std::vector<GameScore> games;
  // Program 99 only ever plays away.
  for (int k = 0; k < 300; ++k) {
    const auto home = static_cast<std::int64_t>(rng.next_u32() % 12);
    auto away = static_cast<std::int64_t>(rng.next_u32() % 12);
    // Also prevents a team from meeting itself.
    if (away == home) away = 99;
    games.push_back({home, away, rng.next_u32() % 12, rng.next_u32() % 12});
  }
  const auto r = compute_power_ratings(games);
  ASSERT_TRUE(r.contains(99));
  double wins = 0.0;
  double off = 0.0;
  double def = 0.0;
  for (const auto& [id, p] : r) {
    wins += p.expected_wins;
    off += p.off;
    def += p.def;
    EXPECT_DOUBLE_EQ(p.rating, p.off + p.def);
  }
  // Each game shares out exactly one expected win, so 300 games give 300.
  EXPECT_NEAR(wins, 300.0, 1e-9);
  EXPECT_NEAR(off, 0.0, 1e-9);
  EXPECT_NEAR(def, 0.0, 1e-9);
  // The same games give the same ratings, bit for bit.
  EXPECT_EQ(compute_power_ratings(games), r);
}

}  // namespace
}  // namespace hm::engine
