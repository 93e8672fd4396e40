/*
 * Covers the making and ranking of a recruiting class: its size from the open spots, its split
 * into stars, its repeatability for a seed and year, and the ranks and points given to its
 * members. Generation is checked through counts and by comparing whole classes, while ranking uses
 * small hand-made recruits.
 */
#include "engine/recruiting/recruit_class.hpp"

#include <gtest/gtest.h>

#include <array>

#include "engine/recruiting/scouting.hpp"
#include "engine/rng.hpp"

namespace hm::engine {
namespace {

TEST(RecruitClass, SizeIsOneAndAQuarterOfTheOpenSpots) {
  // Three spots give 3.75 and so 4 recruits, ten give 12.5 and so 13; a negative count gives none.
  const struct {
    std::int64_t open;
    std::uint64_t size;
  } cases[] = {{0, 0}, {-4, 0}, {3, 4}, {10, 13}, {100, 125}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    EXPECT_EQ(recruit_class_size(c.open), c.size);
  }
}

std::array<int, 6> star_split(const std::vector<GeneratedRecruit>& recruits) {
  // The index is the star count itself, so slot 0 stays empty for a class rated one to five.
  std::array<int, 6> split{};
  for (const GeneratedRecruit& r : recruits) ++split[r.stars];
  return split;
}

TEST(RecruitClass, StarsFollowThePlaceInTheClass) {
  static const WorldData world = load_world_data();
  const auto hundred = generate_class_recruits(world, 1, 2027, 100);
  EXPECT_EQ(star_split(hundred), (std::array<int, 6>{0, 30, 35, 23, 9, 3}));
  const auto thirteen = generate_class_recruits(world, 1, 2027, 13);
  // The counts still add up to the class size, but a class this small has no five-star recruit.
  EXPECT_EQ(star_split(thirteen), (std::array<int, 6>{0, 4, 4, 3, 2, 0}));
  for (const GeneratedRecruit& r : hundred) {
    EXPECT_EQ(r.player.hs_class, 2027);
    EXPECT_EQ(r.player.ratings.size(), is_pitcher_position(r.player.position) ? 5u : 8u);
  }
}

TEST(RecruitClass, TheSameSeedAndYearGiveTheSameClass) {
  static const WorldData world = load_world_data();
  const auto a = generate_class_recruits(world, 99, 2030, 40);
  const auto b = generate_class_recruits(world, 99, 2030, 40);
  const auto other = generate_class_recruits(world, 99, 2031, 40);
  ASSERT_EQ(a.size(), 40u);
  bool differs = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].stars, b[i].stars);
    EXPECT_EQ(a[i].player.ratings, b[i].player.ratings);
    EXPECT_EQ(a[i].player.last_name, b[i].player.last_name);
    // One differing recruit is enough, since two years may agree on a single player by chance.
    differs = differs || !(a[i].player.ratings == other[i].player.ratings);
  }
  EXPECT_TRUE(differs);
}

ClassRecruit recruit(std::int64_t id, std::uint8_t stars, std::int32_t ovr, Position p = Position::SS) {
  ClassRecruit r;
  r.id = id;
  r.stars = stars;
  r.ovr = ovr;
  r.position = p;
  return r;
}

TEST(RecruitClass, RanksGoByStarsThenTheUnscoutedBandThenId) {
  const std::int64_t seed = 5;
  // Rated 15 and 14: both bands start at 20, so only the id orders them.
  std::vector<ClassRecruit> cls = {recruit(30, 3, 15), recruit(10, 3, 14, Position::SP),
                                   recruit(20, 4, 20), recruit(40, 3, 80)};
  // Ranks come back in input order, not by id. Ranking by the true ratings would put 30 (rated 15)
  // ahead of 10 (rated 14); the shared band lets the lower id win.
  const ClassRanks ranks = rank_class(seed, cls);
  // The four-star recruit first whatever his ratings; then the 80 (band top at 70 + 10).
  EXPECT_EQ(ranks.national, (std::vector<std::int64_t>{4, 3, 1, 2}));
  // Recruits 20, 40 and 30 rank first to third among shortstops, while 10 is the only pitcher and
  // so first.
  EXPECT_EQ(ranks.position, (std::vector<std::int64_t>{3, 1, 1, 2}));
  EXPECT_EQ(rough_ovr_band(seed, 30, 15), (RatingRange{20, 30}));
}

TEST(RecruitClass, ClassPointsByNationalRank) {
  const struct {
    std::int64_t rank;
    double points;
  } cases[] = {{1, 100.0}, {0, 100.0}, {-3, 100.0}, {2, 99.7}, {10, 97.33217}, {100, 74.27124},
               {232, 49.95530}, {500, 22.32976}};
  // The values follow 100 x 0.997^(rank - 1), so rank 10 gives 100 x 0.997^9 = 97.33217. Ranks
  // below 1 are treated as 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    EXPECT_NEAR(class_points(c.rank), c.points, 5e-6);
  }
}

}  // namespace
}  // namespace hm::engine
