/*
 * Makes coaches by drawing names and three ratings around a base: for a staff or a hired head
 * coach the base follows program prestige, for a free coach it is fixed. All paths end in
 * draw_coach, so they use the generator in the same order.
 */
#include "engine/world/coaching_staff.hpp"

#include <algorithm>
#include <cmath>

#include "engine/rng.hpp"

namespace hm::engine {
namespace {

constexpr double kFreeCoachBase = 40.0;

// Clamps before the cast, since converting a double outside the range of uint8_t is undefined. A
// base of 53 and a normal of 1.5 give 71.
std::uint8_t coach_rating(Rng& rng, double base) {
  const double rating = std::round(rng.normal() * 12.0 + base);
  return static_cast<std::uint8_t>(std::clamp(rating, 1.0, 99.0));
}

// First and last name, then recruiting, scouting and development around `base`.
Coach draw_coach(const NameTable& first_names, const WorldData& world, double base, CoachRole role, Rng& rng) {
  Coach coach;
  coach.role = role;
  // Separate statements fix the draw order, which function arguments would not.
  coach.first_name = draw_cumulative(first_names, rng);
  coach.last_name = draw_cumulative(world.last_names, rng);
  coach.recruiting = coach_rating(rng, base);
  coach.scouting = coach_rating(rng, base);
  coach.development = coach_rating(rng, base);
  return coach;
}

// Prestige 0 gives 35, 60 gives 53 and 99 gives 64.7.
double staff_base(double prestige) { return prestige * 0.3 + 35.0; }

}  // namespace

std::array<Coach, 4> generate_coaching_staff(const WorldData& world, std::uint8_t prestige, Rng& rng) {
  const double base = staff_base(prestige);
  std::array<Coach, 4> staff;
  for (std::size_t i = 0; i < staff.size(); ++i) {
    staff[i] = draw_coach(world.coach_first_names, world, base, i == 0 ? CoachRole::head : CoachRole::assistant, rng);
  }
  return staff;
}

Coach generate_head_coach(const WorldData& world, std::int64_t prestige, Rng& rng) {
  return draw_coach(world.coach_first_names, world, staff_base(static_cast<double>(prestige)), CoachRole::head, rng);
}

Coach generate_free_coach(const WorldData& world, Rng& rng) {
  return draw_coach(world.first_names, world, kFreeCoachBase, CoachRole::assistant, rng);
}

}  // namespace hm::engine
