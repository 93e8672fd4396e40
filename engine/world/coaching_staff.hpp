// A program's first coaching staff.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/world/world_data.hpp"

namespace hm::engine {

class Rng;

enum class CoachRole : std::uint8_t { head, assistant };

constexpr std::string_view coach_role_text(CoachRole role) {
  return role == CoachRole::head ? "head" : "assistant";
}

// Names point into the WorldData tables.
struct Coach {
  std::string_view first_name;
  std::string_view last_name;
  std::uint8_t recruiting = 0;  // 1..99
  std::uint8_t scouting = 0;
  std::uint8_t development = 0;
  CoachRole role = CoachRole::assistant;
};

// The head coach, then three assistants, rated around prestige x 0.3 + 35.
// Per coach: first and last name, then recruiting, scouting and development
// (one normal each): 4 x 38 = 152 steps.
std::array<Coach, 4> generate_coaching_staff(const WorldData& world, std::uint8_t prestige, Rng& rng);

// A head coach hired into a vacant job at a program of `prestige`: first name (the older
// table) and last name, then recruiting, scouting and development, each
// clamp(round(12 z + 0.3 prestige + 35), 1, 99) from one normal: 38 steps.
Coach generate_head_coach(const WorldData& world, std::int64_t prestige, Rng& rng);

// An assistant for the pool of free coaches, rated around 40: first name (the younger
// table) and last name, then recruiting, scouting and development, each
// clamp(round(40 + 12 z), 1, 99) from one normal: 38 steps.
Coach generate_free_coach(const WorldData& world, Rng& rng);

}  // namespace hm::engine
