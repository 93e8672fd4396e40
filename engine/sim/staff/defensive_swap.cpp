/*
 * Decides whether a side protecting a late lead should bring in a better glove.
 * late_defensive_swap compares each fielder with each unused bench hitter at the same position,
 * using fielding_value, and returns the pair with the largest gain without changing the game.
 */
#include "engine/sim/staff/defensive_swap.hpp"

#include <array>

#include "engine/sim/fielding.hpp"

namespace hm::engine {

namespace {

// Converted to int before subtracting, so a deficit is negative instead of wrapping.
int lead_of(const SimGame& game, std::uint8_t side) {
  return static_cast<int>(game.sides[side].runs) - static_cast<int>(game.sides[1 - side].runs);
}

}  // namespace

double fielding_value(const Hitter& h, Position at) {
  struct Weights {
    double speed, c, inf, of, arm;
  };
  // Rows are looked up by index_of, so their order must follow the positions from C to RF.
  static constexpr std::array<Weights, 8> kWeights = {{
      {0, 5.55, 0, 0, 4.14},     // C
      {0, 0, 4.63, 0, 0},        // 1B
      {1.05, 0, 6.39, 0, 1.5},   // 2B
      {1.43, 0, 5.7, 0, 3.62},   // SS
      {0, 0, 4.53, 0, 3.17},     // 3B
      {0.81, 0, 0, 4.36, 1.13},  // LF
      {2.11, 0, 0, 6.92, 1.66},  // CF
      {0.76, 0, 0, 4.36, 2.14},  // RF
  }};
  HM_ASSERT(at < Position::DH, "no fielding value at that position");
  using R = HitterRating;
  const Weights& w = kWeights[index_of(at)];
  const double penalty = out_of_position_penalty(h.listed, at);
  // A weighted average, so the result stays on the rating scale. A listed shortstop with speed 50,
  // infield glove 60 and arm 70, if unpenalised, gets 666.9 / 10.75, about 62. The penalty lowers
  // only the glove part, not speed or arm.
  return (w.speed * h.ratings[R::speed] + w.c * h.ratings[R::c_glove] +
          w.inf * h.ratings[R::if_glove] + w.of * h.ratings[R::of_glove] +
          w.arm * h.ratings[R::arm] - (w.c + w.inf + w.of) * penalty) /
         (w.speed + w.c + w.inf + w.of + w.arm);
}

std::optional<std::pair<std::uint8_t, std::size_t>> late_defensive_swap(const SimGame& game,
                                                                        std::uint8_t side_index) {
  constexpr double kMinGain = 8.0;
  const SimSide& side = game.sides[side_index];
  const int lead = lead_of(game, side_index);
  if (game.inning < 8 || lead < 1 || lead > 3 || side.late_defense_swaps >= 2) return std::nullopt;
  std::optional<std::pair<std::uint8_t, std::size_t>> best;
  double best_gain = 0;
  const auto& bench = side.side->bench;
  for (std::uint8_t slot = 0; slot < kSlots; ++slot) {
    const Fielder& f = side.fielders[slot];
    // The designated hitter has no glove to replace, and fielding_value asserts against his
    // position.
    if (f.position >= Position::DH) continue;
    const double current = fielding_value(f.hitter, f.position);
    for (std::size_t i = 0; i < bench.size(); ++i) {
      if (side.bench_used[i]) continue;
      const double gain = fielding_value(bench[i], f.position) - current;
      // On equal gains the first pair found stays, so the lower slot wins, then the lower bench
      // index.
      if (gain >= kMinGain && (!best || gain > best_gain)) {
        best = std::pair{slot, i};
        best_gain = gain;
      }
    }
  }
  return best;
}

}  // namespace hm::engine
