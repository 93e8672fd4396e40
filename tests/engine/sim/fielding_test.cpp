/*
 * Checks how well a hitter fields away from his listed position: the penalty table, the glove
 * rating that applies at each position, and the weighted fielding value that combines the two.
 */
#include "engine/sim/fielding.hpp"

#include <gtest/gtest.h>

#include "engine/sim/staff/defensive_swap.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

// The penalty depends on the direction of the move: a shortstop loses 2 at first base, but a first
// baseman loses 4 at shortstop. Playing DH costs a shortstop nothing, while a listed DH pays 6 at
// third.
TEST(OutOfPositionPenalty, Table) {
  struct Case {
    Position listed, at;
    double penalty;
  };
  const Case cases[] = {
      {Position::SS, Position::SS, 0}, {Position::SS, Position::B2, 3},
      {Position::SS, Position::C, 8},  {Position::SS, Position::DH, 0},
      {Position::SS, Position::B1, 2}, {Position::SS, Position::CF, 5},
      {Position::C, Position::B3, 5},  {Position::C, Position::LF, 5},
      {Position::B1, Position::SS, 4}, {Position::B1, Position::RF, 5},
      {Position::LF, Position::CF, 3}, {Position::RF, Position::B2, 5},
      {Position::DH, Position::B3, 6}, {Position::RP, Position::LF, 6},
      {Position::CF, Position::C, 8},  {Position::C, Position::B1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(position_code(c.listed)) + " at " + std::string(position_code(c.at)));
    EXPECT_EQ(out_of_position_penalty(c.listed, c.at), c.penalty);
  }
}

TEST(GloveAt, ReadsTheGloveOfThePosition) {
  // The three gloves get different values, so reading the wrong one cannot pass by chance.
  Hitter h = test::make_hitter(1, Position::SS);
  h.ratings[HitterRating::c_glove] = 41;
  h.ratings[HitterRating::if_glove] = 62;
  h.ratings[HitterRating::of_glove] = 73;
  EXPECT_EQ(glove_at(h, Position::C), 41);
  EXPECT_EQ(glove_at(h, Position::B1), 62);
  EXPECT_EQ(glove_at(h, Position::B3), 62);
  EXPECT_EQ(glove_at(h, Position::RF), 73);
  EXPECT_EQ(glove_at(h, Position::DH), 0);
  // The outfield glove of 73 less the penalty of 5 for a shortstop in centre field.
  EXPECT_EQ(effective_glove(h, Position::CF), 68);
}

// The value is a weighted average, so the sum is divided by the total weight. At shortstop that is
// 651.5 / 10.75, about 60.6. At second base it is 555.63 / 8.94, about 62.2: higher despite the
// penalty, because the glove has a larger share of the weight there.
TEST(FieldingValue, WeighsThePositionsSkills) {
  Hitter h = test::make_hitter(1, Position::SS, 50);
  h.ratings[HitterRating::if_glove] = 70;
  // SS: (1.43 * 50 + 5.7 * 70 + 3.62 * 50) / 10.75
  EXPECT_DOUBLE_EQ(fielding_value(h, Position::SS), (1.43 * 50 + 5.7 * 70 + 3.62 * 50) / 10.75);
  // At 2B he loses 3 points of glove weight 6.39.
  EXPECT_DOUBLE_EQ(fielding_value(h, Position::B2),
                   (1.05 * 50 + 6.39 * 70 + 1.5 * 50 - 6.39 * 3) / (1.05 + 6.39 + 1.5));
}

}  // namespace
}  // namespace hm::engine
