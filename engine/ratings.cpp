/*
 * Turns a set of ratings into one overall number through a table of percentage weights per
 * position. rating_weights picks the row and exposes only its used columns, and overall_rating
 * checks the set's size against that span before it multiplies and rounds. The table is checked
 * while compiling, so a row that does not sum to 100 stops the build.
 */
#include "engine/ratings.hpp"

#include <string>

#include "engine/panic.hpp"
#include "engine/position.hpp"

namespace hm::engine {

namespace {

struct WeightRow {
  std::array<std::int32_t, kHittingRatingCount> w;
  std::size_t count;
};

// Hitting columns: contact, power, eye, speed, c_glove, if_glove, of_glove, arm.
// Pitching columns: stamina, fastball, offspeed, control, iq.
constexpr std::array<WeightRow, kPositionCount> kWeights = {{
    {{25, 19, 14, 13, 17, 0, 0, 12}, 8},  // C
    {{30, 22, 17, 15, 0, 16, 0, 0}, 8},   // 1B
    {{26, 19, 14, 16, 0, 20, 0, 5}, 8},   // 2B
    {{25, 18, 14, 16, 0, 17, 0, 10}, 8},  // SS
    {{27, 20, 15, 13, 0, 15, 0, 10}, 8},  // 3B
    {{28, 21, 16, 17, 0, 0, 14, 4}, 8},   // LF
    {{25, 18, 14, 18, 0, 0, 20, 5}, 8},   // CF
    {{28, 20, 15, 16, 0, 0, 14, 7}, 8},   // RF
    {{36, 26, 20, 18, 0, 0, 0, 0}, 8},    // DH
    {{8, 33, 19, 26, 14}, 5},             // SP
    {{3, 33, 19, 30, 15}, 5},             // RP
}};

constexpr bool weights_sum_to_100() {
  for (const WeightRow& row : kWeights) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < row.count; ++i) sum += row.w[i];
    if (sum != 100) return false;
  }
  return true;
}
static_assert(weights_sum_to_100());

}  // namespace

std::span<const std::int32_t> rating_weights(Position p) {
  // The enum value is the row number, so the rows must stay in the order of Position.
  const WeightRow& row = kWeights[static_cast<std::size_t>(p)];
  return {row.w.data(), row.count};
}

std::int32_t overall_rating(Position p, std::span<const std::int32_t> ratings) {
  const std::span<const std::int32_t> weights = rating_weights(p);
  if (ratings.size() != weights.size()) {
    HM_PANIC("wrong rating set for " + std::string(format_position(p)) + ": given " +
             std::to_string(ratings.size()) + ", expected " + std::to_string(weights.size()));
  }
  std::int32_t sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) sum += ratings[i] * weights[i];
  const std::int32_t n = sum + 50;
  // Divides rounding down, also below zero, where plain division would round toward zero: a sum of
  // 7450 gives 7500 / 100 = 75, and -151 gives n = -101 and so -2.
  return n >= 0 ? n / 100 : -((-n + 99) / 100);
}

}  // namespace hm::engine
