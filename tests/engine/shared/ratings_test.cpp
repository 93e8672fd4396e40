/*
 * Covers the overall rating: rounding from tenths, the weighted sum for each kind of position, and
 * the fault raised when the number of ratings does not fit the position. Hitters and DH use eight
 * ratings, SP and RP use five. The last test checks that the column name lists put the pitching
 * ratings directly behind the hitting ones.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/panic.hpp"
#include "engine/ratings.hpp"

namespace hm::engine {
namespace {

// Halves go up: 204 tenths (20.4) gives 20, 205 (20.5) gives 21, and 795 reaches 80 while 794
// stays at 79.
TEST(TenthsToPoints, HalfATenthRoundsUp) {
  const std::pair<int, int> cases[] = {{200, 20}, {204, 20}, {205, 21}, {645, 65},
                                       {795, 80}, {800, 80}, {799, 80}, {794, 79}};
  for (const auto& [tenths, points] : cases) EXPECT_EQ(tenths_to_points(tenths), points) << tenths;
}

// The sums in the notes are in hundredths of a point, so 5695 is 56.95 and gives 57. They must be
// rounded once: 4545 is 45.45 and gives 45, while rounding to tenths first would make it 45.5 and
// then 46.
TEST(OverallRating, HandWorkedExamples) {
  struct Case {
    Position at;
    std::vector<std::int32_t> ratings;
    std::int32_t ovr;
  };
  const Case cases[] = {
      // catcher: sum 5695
      {Position::C, {60, 50, 40, 55, 70, 20, 20, 65}, 57},
      // centre field: sum 4550 rounds up, 4545 rounds down
      {Position::CF, {45, 45, 45, 45, 45, 45, 45, 55}, 46},
      {Position::CF, {45, 45, 45, 45, 45, 45, 45, 54}, 45},
      // pitcher: 5910 at SP, 5925 at RP
      {Position::SP, {50, 70, 60, 55, 45}, 59},
      {Position::RP, {50, 70, 60, 55, 45}, 59},
      // at DH the defensive ratings count for nothing
      {Position::DH, {60, 50, 40, 55, 20, 20, 20, 20}, 53},
      {Position::DH, {60, 50, 40, 55, 80, 80, 80, 80}, 53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(position_code(c.at)));
    EXPECT_EQ(overall_rating(c.at, c.ratings), c.ovr);
  }
}

// Holds only if the weights of each position add up to the whole, so a mistyped weight shows up
// here even at positions without a worked example.
TEST(OverallRating, EqualRatingsGiveThatRatingEverywhere) {
  for (std::size_t p = 0; p < kPositionCount; ++p) {
    const auto at = static_cast<Position>(p);
    // Positions 9 and 10 are SP and RP, which take the shorter pitching set.
    const std::size_t n = p >= 9 ? kPitchingRatingCount : kHittingRatingCount;
    for (std::int32_t r : {20, 47, 80}) {
      const std::vector<std::int32_t> ratings(n, r);
      EXPECT_EQ(overall_rating(at, ratings), r) << position_code(at);
    }
  }
}

TEST(OverallRating, WrongSetIsAnInternalFault) {
  const std::array<std::int32_t, 5> pitching{50, 50, 50, 50, 50};
  // Caught by hand instead of with EXPECT_THROW because the message is checked as well; it names
  // the position and both counts.
  try {
    overall_rating(Position::SS, pitching);
    FAIL() << "no panic";
  } catch (const InternalError& e) {
    EXPECT_EQ(std::string(e.what()), "wrong rating set for SS: given 5, expected 8");
  }
  // The opposite mistake: eight hitting ratings given for a pitcher position.
  const std::array<std::int32_t, 8> hitting{};
  EXPECT_THROW(overall_rating(Position::RP, hitting), InternalError);
}

TEST(RatingColumns, PitchingSetStartsEightColumnsAfterContact) {
  // Joins both lists with the separator they use themselves, so the result reads like one column
  // list: eight hitting names, then five pitching names, 13 in all.
  const std::string run = std::string(hitting_columns) + ", " + std::string(pitching_columns);
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= run.size()) {
    const std::size_t comma = run.find(", ", start);
    // The last name has no comma behind it; passing npos as the length takes the rest of the text.
    names.push_back(run.substr(start, comma == std::string::npos ? comma : comma - start));
    // Without this break, npos + 2 would wrap round to 1 and the loop would start over without
    // end.
    if (comma == std::string::npos) break;
    start = comma + 2;
  }
  ASSERT_EQ(names.size(), 13u);
  EXPECT_EQ(names[0], "contact");
  // With eight hitting columns at 0 to 7, the first pitching column has index 8, which the offset
  // must equal.
  EXPECT_EQ(names[kPitchingColumnOffset], "stamina");
  EXPECT_EQ(names[12], "iq");
}

}  // namespace
}  // namespace hm::engine
