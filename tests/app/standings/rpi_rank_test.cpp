#include <gtest/gtest.h>

#include "app/standings/results.hpp"

namespace hm::app {
namespace {

// National ranks are distinct positions: higher RPI first, an equal RPI to the lower id,
// whatever order the map happens to hold its entries in.
TEST(RpiRank, HigherFirstTiesByLowerId) {
  const engine::RpiMap rpi = {{4, 0.5}, {9, 0.61}, {2, 0.5}, {7, 0.42}, {1, 0.5}};
  const engine::RankMap ranks = rank_by_rpi(rpi);
  const engine::RankMap expected = {{9, 1}, {1, 2}, {2, 3}, {4, 4}, {7, 5}};
  EXPECT_EQ(ranks, expected);

  EXPECT_EQ(rank_by_rpi({{4, 0.5}}), (engine::RankMap{{4, 1}}));
  EXPECT_TRUE(rank_by_rpi({}).empty());
}

}  // namespace
}  // namespace hm::app
