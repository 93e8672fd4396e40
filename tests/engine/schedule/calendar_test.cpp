/*
 * Checks the day numbering and the shuffle that schedules are built on. Day 0 is the Monday of
 * week 1, so the weekday is the remainder by 7 and the week is the quotient plus one. The shuffle
 * tests watch the generator's state as well as the list, because an extra or missing draw would
 * change everything drawn after it.
 */
#include "engine/schedule/calendar.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/rng.hpp"
#include "engine/schedule/shuffle.hpp"

namespace hm::engine {
namespace {

TEST(Calendar, WeekdayNamesAndWeeks) {
  struct Case {
    std::int32_t day;
    const char* name;
    std::int32_t week;
  };
  // Day 92 is 13 * 7 + 1, a Tuesday in week 14.
  const Case cases[] = {{0, "Mon", 1},   {1, "Tue", 1},   {4, "Fri", 1},
                        {6, "Sun", 1},   {7, "Mon", 2},   {92, "Tue", 14},
                        {97, "Sun", 14}, {99, "Tue", 15}, {105, "Mon", 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(weekday_name(c.day), c.name);
    EXPECT_EQ(week_of_day(c.day), c.week);
  }
}

// C++ gives -13 % 7 as -6; adding 7 makes it 1, Tuesday.
TEST(Calendar, NegativeDaysTakeTheNonNegativeRemainder) {
  EXPECT_EQ(weekday_name(-1), "Sun");
  EXPECT_EQ(weekday_name(-7), "Mon");
  EXPECT_EQ(weekday_name(-13), "Tue");
}

TEST(Shuffle, ShortListsDrawNothing) {
  Rng rng(5);
  const Rng before = rng;
  std::vector<int> none;
  std::vector<int> one = {9};
  shuffle_with_rng(rng, std::span<int>(none));
  shuffle_with_rng(rng, std::span<int>(one));
  EXPECT_EQ(rng.state, before.state);
  EXPECT_EQ(one, std::vector<int>{9});
}

// The swap partners are range(0, i) for i from the last position down: the
// draw order every schedule depends on.
TEST(Shuffle, DrawsOneRangePerPositionFromTheBack) {
  Rng rng(77);
  Rng replay = rng;
  std::vector<int> list(10);
  std::iota(list.begin(), list.end(), 0);
  shuffle_with_rng(rng, std::span<int>(list));

  std::vector<int> expected(10);
  std::iota(expected.begin(), expected.end(), 0);
  // A ten-item list takes nine draws; position 0 has no partner left and must not draw.
  for (int i = 9; i >= 1; --i) std::swap(expected[i], expected[replay.range(0, i)]);
  EXPECT_EQ(list, expected);
  EXPECT_EQ(rng.state, replay.state);
  EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), expected.begin()));
}

}  // namespace
}  // namespace hm::engine
