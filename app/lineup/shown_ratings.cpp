/*
 * Rounds the engine's position values and role ratings to whole numbers for display, sending each
 * through the same rounding function.
 */
#include "app/lineup/shown_ratings.hpp"

#include "engine/development/rounding.hpp"
#include "engine/staff/pitcher_rankings.hpp"
#include "engine/staff/position_value.hpp"

namespace hm::app {

std::int32_t shown_rating(double rating) { return engine::round_to_i32(rating); }

std::array<std::int32_t, 9> shown_position_values(const engine::Hitter& h) {
  std::array<std::int32_t, 9> out{};
  // The index is cast straight to engine::Position, so the array order is the enum's order and its
  // first nine values must stay the positions shown.
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = shown_rating(engine::position_value(h, static_cast<engine::Position>(i)));
  }
  return out;
}

std::array<std::int32_t, 2> shown_pitcher_overalls(const engine::Pitcher& p) {
  return {shown_rating(engine::role_rating(p, engine::PitchingRole::starter)),
          shown_rating(engine::role_rating(p, engine::PitchingRole::reliever))};
}

}  // namespace hm::app
