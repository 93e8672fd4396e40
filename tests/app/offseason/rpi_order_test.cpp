/*
 * Checks that programs are sorted by descending RPI, with equal values settled by the lower id.
 */
#include "app/offseason/rpi_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/panic.hpp"

namespace hm::app {
namespace {

TEST(RpiOrder, HigherFirstTiesByLowerId) {
  const engine::RpiMap rpi = {{4, 0.5}, {9, 0.61}, {2, 0.5}, {7, 0.42}, {1, 0.5}};
  std::vector<std::int64_t> ids = {7, 4, 1, 9, 2};
  const std::vector<std::int64_t> expected = {9, 1, 2, 4, 7};
  // Each pass sorts a copy, because next_permutation steps on from the order left in ids.
  do {
    std::vector<std::int64_t> sorted = ids;
    sort_programs_by_rpi(sorted, rpi);
    EXPECT_EQ(sorted, expected);
  } while (std::next_permutation(ids.begin(), ids.end()));

  std::vector<std::int64_t> one = {4};
  sort_programs_by_rpi(one, rpi);
  EXPECT_EQ(one, std::vector<std::int64_t>{4});
  std::vector<std::int64_t> none;
  sort_programs_by_rpi(none, rpi);
  EXPECT_TRUE(none.empty());
}

// Program 5 has no entry in the map, so the sort throws instead of placing it.
TEST(RpiOrder, AnIdWithoutAnRpiIsAnImpossibleState) {
  std::vector<std::int64_t> ids = {4, 5};
  EXPECT_THROW(sort_programs_by_rpi(ids, {{4, 0.5}}), engine::InternalError);
}

}  // namespace
}  // namespace hm::app
