#include "engine/staff/position_value.hpp"

#include <array>

#include "engine/panic.hpp"
#include "engine/sim/fielding.hpp"

namespace hm::engine {

namespace {

// Weights of contact, power, eye, speed, c_glove, if_glove, of_glove, arm by
// position C to DH; each row sums to 100, as in the overall rating.
constexpr std::array<std::array<int, 8>, 9> kWeights = {{
    {25, 19, 14, 13, 17, 0, 0, 12},  // C
    {30, 22, 17, 15, 0, 16, 0, 0},   // 1B
    {26, 19, 14, 16, 0, 20, 0, 5},   // 2B
    {25, 18, 14, 16, 0, 17, 0, 10},  // SS
    {27, 20, 15, 13, 0, 15, 0, 10},  // 3B
    {28, 21, 16, 17, 0, 0, 14, 4},   // LF
    {25, 18, 14, 18, 0, 0, 20, 5},   // CF
    {28, 20, 15, 16, 0, 0, 14, 7},   // RF
    {36, 26, 20, 18, 0, 0, 0, 0},    // DH
}};

constexpr double kListedBonus = 3.0;

}  // namespace

double position_value(const Hitter& h, Position at) {
  HM_ASSERT(at <= Position::DH, "a hitter is valued only at C to DH");
  const auto& w = kWeights[index_of(at)];
  double sum = 0;
  for (std::size_t i = 0; i < w.size(); ++i) sum += w[i] * h.ratings[i];
  const int glove_weight =
      w[HitterRating::c_glove] + w[HitterRating::if_glove] + w[HitterRating::of_glove];
  return sum / 100 - glove_weight * out_of_position_penalty(h.listed, at) / 100;
}

double choice_value(const Hitter& h, Position at) {
  return position_value(h, at) + (h.listed == at ? kListedBonus : 0.0);
}

}  // namespace hm::engine
