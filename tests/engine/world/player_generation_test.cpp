/*
 * Checks generate_player by its draws, limits and averages. The tests share one loaded world and
 * one set of hometown weights, and hand each call an Rng that it advances, so equal starting
 * states must give equal players. Tests of exact behaviour compare generators started alike, while
 * tests of chances run hundreds or thousands of players through one generator with a fixed seed,
 * which makes their averages repeatable.
 */
#include "engine/world/player_generation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/ratings.hpp"
#include "engine/rng.hpp"
#include "engine/world/hometown.hpp"
#include "engine/world/player_tables.hpp"

namespace hm::engine {
namespace {

using player_tables::kCGlove;
using player_tables::kIfGlove;
using player_tables::kOfGlove;

// Loaded on the first call and kept for the whole run, so the tests share one copy and references
// to it stay valid.
const WorldData& world() {
  static const WorldData data = load_world_data();
  return data;
}

// Austin, Texas.
constexpr double kLat = 30.2672, kLon = -97.7431;

// The hometown weights around the fixed point above, worked out once because each generated player
// needs them.
const CumulativeWeights& local() {
  static const CumulativeWeights weights = hometown_weights(world().cities, kLat, kLon);
  return weights;
}

// Coordinates and ratings are compared exactly, without a tolerance, because equal draws have to
// give equal bits.
bool same_player(const Player& a, const Player& b) {
  return a.ratings == b.ratings && a.first_name == b.first_name && a.last_name == b.last_name &&
         a.bats == b.bats && a.throws == b.throws && a.hometown == b.hometown &&
         a.home_state == b.home_state && a.home_lat == b.home_lat && a.home_lon == b.home_lon &&
         a.hs_class == b.hs_class && a.position == b.position && a.potential == b.potential;
}

// Ratings are stored in tenths of a point: 523 is 52.3.
double points(std::int32_t tenths) { return tenths / 10.0; }

// The position's weighted overall in whole points, from the tenths.
double overall(const Player& p) {
  const std::span<const std::int32_t> w = rating_weights(p.position);
  double s = 0.0;
  // The weights act as percentages: a rating of 500 tenths with weight 20 adds 20 * 50.0 = 1000,
  // which the final division turns into 10 points.
  for (std::size_t i = 0; i < p.ratings.size(); ++i) s += w[i] * points(p.ratings[i]);
  return s / 100.0;
}

TEST(PlayerGeneration, SameGeneratorStateGivesTheSamePlayer) {
  Rng a(seed_hash(7, tags::recruit_class, 2027));
  // A copy, not a reference, so each call advances its own generator from the same state.
  Rng b = a;
  const Player first = generate_player(world(), Position::CF, 52.0, 2027, local(), a);
  const Player second = generate_player(world(), Position::CF, 52.0, 2027, local(), b);
  EXPECT_TRUE(same_player(first, second));
  EXPECT_EQ(a.state, b.state);
  EXPECT_EQ(first.hs_class, 2027);
  EXPECT_EQ(first.position, Position::CF);
  EXPECT_EQ(first.ratings.size(), 8U);
}

TEST(PlayerGeneration, DrawCountsOfHittersAndPitchers) {
  struct Case {
    Position position;
    int steps;
  };
  // A hitter takes 103 steps and a pitcher 67, whatever the seed. Later draws from the same
  // generator depend on these counts, so changing one shifts what is generated afterwards.
  const Case cases[] = {{Position::C, 103}, {Position::SS, 103}, {Position::DH, 103},
                        {Position::SP, 67},  {Position::RP, 67}};
  for (const auto& c : cases) {
    SCOPED_TRACE(position_code(c.position));
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
      Rng drawn(seed);
      Rng stepped = drawn;
      generate_player(world(), c.position, 45.0, 2027, local(), drawn);
      // The copy is moved on by hand; matching states show that the call took this many steps.
      for (int i = 0; i < c.steps; ++i) stepped.next_u32();
      ASSERT_EQ(drawn.state, stepped.state);
    }
  }
}

// Both calls start from seed 99 and end with different sets of ratings, eight against five, yet
// must take name, hometown and potential from the same draws.
TEST(PlayerGeneration, HitterAndPitcherFromOneStateShareNameHometownAndPotential) {
  Rng a(99);
  Rng b(99);
  const Player hitter = generate_player(world(), Position::LF, 50.0, 2027, local(), a);
  const Player pitcher = generate_player(world(), Position::SP, 50.0, 2027, local(), b);
  EXPECT_EQ(hitter.first_name, pitcher.first_name);
  EXPECT_EQ(hitter.last_name, pitcher.last_name);
  EXPECT_EQ(hitter.hometown, pitcher.hometown);
  EXPECT_EQ(hitter.potential, pitcher.potential);
  EXPECT_EQ(pitcher.ratings.size(), 5U);
}

TEST(PlayerGeneration, QualityIsHeldTo25Through78) {
  struct Case {
    double given, held;
  };
  // 90 is lowered to 78 and 10 is raised to 25, so each pair must produce the very same player
  // from the same seed.
  const Case cases[] = {{90.0, 78.0}, {10.0, 25.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    for (Position position : {Position::C, Position::RP}) {
      Rng a(3), b(3);
      EXPECT_TRUE(same_player(generate_player(world(), position, c.given, 2027, local(), a),
                              generate_player(world(), position, c.held, 2027, local(), b)));
    }
  }
}

TEST(PlayerGeneration, RatingsStayInBoundsAndTheOverallLandsOnTheQuality) {
  Rng rng(2024);
  for (std::size_t pos = 0; pos < kPositionCount; ++pos) {
    const auto position = static_cast<Position>(pos);
    SCOPED_TRACE(position_code(position));
    for (double quality : {25.0, 45.0, 78.0}) {
      double sum = 0.0;
      constexpr int kPlayers = 60;
      for (int i = 0; i < kPlayers; ++i) {
        const Player p = generate_player(world(), position, quality, 2027, local(), rng);
        for (std::int32_t r : p.ratings) {
          // In tenths, so the bounds are 20.0 and 80.0 points.
          ASSERT_GE(r, 200);
          ASSERT_LE(r, 800);
        }
        sum += overall(p);
      }
      // Only the mean of 60 players is held to the quality, within one point; single players are
      // free to stray further.
      EXPECT_NEAR(sum / kPlayers, quality, 1.0) << quality;
    }
  }
}

TEST(PlayerGeneration, PotentialsFollowTheGradeChances) {
  // In the order of Grade, adding up to 100.
  const double percent[] = {2, 3, 5, 8, 12, 14, 15, 14, 11, 8, 5, 3};
  std::array<int, kGradeCount> seen{};
  Rng rng(5);
  constexpr int kPlayers = 4000;
  for (int i = 0; i < kPlayers; ++i) {
    ++seen[static_cast<std::size_t>(generate_player(world(), Position::RP, 40.0, 2027, local(), rng).potential)];
  }
  for (std::size_t g = 0; g < kGradeCount; ++g) {
    SCOPED_TRACE(grade_text(static_cast<Grade>(g)));
    // For the most common grade, 15 %, the standard error over 4000 players is about 0.56 points,
    // so 1.6 leaves nearly three of them.
    EXPECT_NEAR(100.0 * seen[g] / kPlayers, percent[g], 1.6);
  }
}

TEST(PlayerGeneration, HandsFollowThePosition) {
  Rng rng(8);
  int left_pitchers = 0, lefties_batting_left = 0;
  constexpr int kPlayers = 600;
  for (int i = 0; i < kPlayers; ++i) {
    for (Position position : {Position::C, Position::B2, Position::SS, Position::B3}) {
      // These four positions throw right-handed without exception, so one left-hander ends the
      // test.
      ASSERT_EQ(generate_player(world(), position, 45.0, 2027, local(), rng).throws, Hand::R);
    }
    const Player p = generate_player(world(), Position::SP, 45.0, 2027, local(), rng);
    if (p.throws == Hand::L) {
      ++left_pitchers;
      lefties_batting_left += p.bats == Hand::L ? 1 : 0;
    }
  }
  EXPECT_NEAR(left_pitchers / double(kPlayers), 0.3, 0.05);
  // The share is taken of the left-handed pitchers, about 180 of the 600, and so gets a wider
  // tolerance.
  EXPECT_NEAR(lefties_batting_left / double(left_pitchers), 0.88, 0.06);
}

// At quality 50 an unused glove is drawn around 28 (sd 5) unless it is the
// player's secondary glove (12 %), drawn around min(glove offset, 0) + 45
// (sd 7): above 42 two times in three (one in two for a left fielder).
TEST(PlayerGeneration, SecondaryGloveIsAnUnusedOne) {
  struct Case {
    Position position;
    bool if_unused, of_unused;
    double high_share;
  };
  // The share is 12 % times the chance of passing 42: 0.12 * 2/3 = 0.08, and 0.12 * 1/2 = 0.06 for
  // LF.
  const Case cases[] = {{Position::SS, false, true, 0.08},
                        {Position::LF, true, false, 0.06},
                        {Position::C, true, true, 0.08},
                        {Position::DH, true, true, 0.08}};
  constexpr int kPlayers = 1500;
  for (const auto& c : cases) {
    SCOPED_TRACE(position_code(c.position));
    Rng rng(31);
    int high_if = 0, high_of = 0, both = 0, low = 0;
    double low_sum = 0.0;
    for (int i = 0; i < kPlayers; ++i) {
      const Player p = generate_player(world(), c.position, 50.0, 2027, local(), rng);
      for (std::size_t g : {kIfGlove, kOfGlove}) {
        const bool unused = g == kIfGlove ? c.if_unused : c.of_unused;
        // 38 lies two standard deviations above the usual 28 and one below a secondary glove's 45,
        // so this average is made up almost wholly of ordinary unused gloves.
        if (unused && points(p.ratings[g]) < 38.0) {
          low_sum += points(p.ratings[g]);
          ++low;
        }
      }
      // 42 is 2.8 standard deviations above 28. An ordinary glove gets there about once in 400
      // draws, which is why up to two players with both gloves high are tolerated below.
      const bool hi_if = c.if_unused && points(p.ratings[kIfGlove]) >= 42.0;
      const bool hi_of = c.of_unused && points(p.ratings[kOfGlove]) >= 42.0;
      high_if += hi_if ? 1 : 0;
      high_of += hi_of ? 1 : 0;
      both += hi_if && hi_of ? 1 : 0;
      if (c.position != Position::C) {
        ASSERT_LE(points(p.ratings[kCGlove]), 35.0);
      }
    }
    EXPECT_NEAR((high_if + high_of) / double(kPlayers), c.high_share, 0.025);
    EXPECT_LE(both, 2);  // one secondary glove at most
    EXPECT_NEAR(low_sum / low, 28.0, 0.6);
    // With both gloves unused, about 120 of the 1500 players have a high one; more than 20 of each
    // kind shows that neither is left out.
    if (c.if_unused && c.of_unused) {
      EXPECT_GT(high_if, 20);
      EXPECT_GT(high_of, 20);
    }
  }
}

TEST(PlayerGeneration, HometownsLieNearTheSchoolMoreOftenThanFar) {
  Rng rng(seed_hash(1, tags::walk_ons, 2027));
  int near = 0, far = 0;
  constexpr int kPlayers = 400;
  for (int i = 0; i < kPlayers; ++i) {
    const Player p = generate_player(world(), Position::RP, 40.0, 2027, local(), rng);
    const double miles = haversine_miles(kLat, kLon, p.home_lat, p.home_lon);
    // Distances from 300 to 1000 miles count for neither side.
    near += miles < 300.0 ? 1 : 0;
    far += miles > 1000.0 ? 1 : 0;
  }
  // About half within 300 miles and a fifth beyond 1,000 around Austin.
  EXPECT_GT(near, 2 * far);
  // 400 * 2 / 5 is 160, a floor below the expected half.
  EXPECT_GT(near, kPlayers * 2 / 5);
}

}  // namespace
}  // namespace hm::engine
