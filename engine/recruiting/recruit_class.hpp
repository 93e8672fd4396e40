// The year's class of high-school recruits: its size, its players and stars, and the
// class ranks every view shows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/recruiting/recruiting_world.hpp"
#include "engine/world/player.hpp"
#include "engine/world/world_data.hpp"

namespace hm::engine {

struct GeneratedRecruit {
  Player player;
  std::uint8_t stars = 1;
};

// round(1.25 x the league's open spots), none for a negative count.
std::uint64_t recruit_class_size(std::int64_t open_spots);

// n recruits in generation order, from one generator seeded with the save seed, the class
// tag and the year. Per recruit: one uniform for the position, one normal for the quality,
// then generate_player's draws with nationwide hometowns; then per recruit, in the same
// order, two normals for the score that orders the class. The top 3% of that order get
// five stars, the next to 12% four, to 35% three, to 70% two, the rest one.
std::vector<GeneratedRecruit> generate_class_recruits(const WorldData& world, std::int64_t seed,
                                                      std::int64_t year, std::uint64_t n);

struct ClassRanks {
  std::vector<std::int64_t> national;  // 1-based, one per recruit in the given order
  std::vector<std::int64_t> position;  // 1-based among recruits of the same position
};

// Stars first, then the sum of the ends of the band an unscouted program sees, then id.
// Draws nothing; the noise is the scouting hash of the seed and the recruit.
ClassRanks rank_class(std::int64_t seed, std::span<const ClassRecruit> recruits);

// What one signee is worth to his class: 100 x 0.997^(rank - 1), ranks below 1 as 1.
double class_points(std::int64_t national_rank);

}  // namespace hm::engine
