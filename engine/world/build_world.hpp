// Everything a new world draws from the save's seed, made before anything is stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/universe/universe.hpp"
#include "engine/world/coaching_staff.hpp"
#include "engine/world/player.hpp"
#include "engine/world/world_data.hpp"

namespace hm::engine {

inline constexpr std::size_t kFreeAgentCoaches = 150;
inline constexpr std::int32_t kWorldRosterLimit = 34;

// One universe program's people, in the order they are stored.
struct ProgramPlan {
  std::size_t library_index = 0;
  std::array<Coach, 4> staff{};  // head coach first
  std::vector<Player> roster;    // library order
};

// Names point into the WorldData the plan was made from, which must outlive it.
struct WorldPlan {
  std::vector<ProgramPlan> programs;  // universe order
  std::vector<Coach> free_agents;     // coaches without a program
};

// The library roster of each program, in the programs' order. The profiles stream draws one
// 64-bit key per program (ties of prestige go by key, then by place), then one range draw
// per program in rank order, weakest first, from that rank's band of the library.
std::vector<std::size_t> assign_library_rosters(std::span<const std::uint8_t> prestiges,
                                                std::size_t library_size, std::uint64_t seed);

// The library assignment, then from the world stream: per program in universe order its
// staff (152 steps) and its roster (six steps a player), then the free agents (first and
// last name, then recruiting, scouting and development, one normal each: 38 steps a coach).
WorldPlan plan_world(const WorldData& world, const Universe& universe, std::uint64_t seed,
                     std::int32_t year);

// Each program's hometown table (hometown_weights of its place) by its index in the
// universe, asked for in universe order; a table stays valid until the next is asked for.
using HometownTables = std::function<const CumulativeWeights&(std::size_t program)>;

// The same plan with the hometown tables made by `tables`.
WorldPlan plan_world(const WorldData& world, const Universe& universe, std::uint64_t seed,
                     std::int32_t year, const HometownTables& tables);

}  // namespace hm::engine
