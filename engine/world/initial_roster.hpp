// A new world's first roster for one program, dressed from the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/world/cumulative_weights.hpp"
#include "engine/world/player.hpp"
#include "engine/world/world_data.hpp"

namespace hm::engine {

class Rng;

// The 34 players of library roster `library_index` (into the sorted
// library) with their ratings, positions, potentials and class years, and new
// names, hands and hometowns near the program. Six draws per player: first and
// last name, throws, bats, hometown (2). An index outside the library stops.
std::vector<Player> build_initial_roster(const WorldData& world, std::size_t library_index,
                                         double program_lat, double program_lon,
                                         std::int32_t year, Rng& rng);
// The same with the program's hometown table already made (hometown_weights of its place).
std::vector<Player> build_initial_roster(const WorldData& world, std::size_t library_index,
                                         const CumulativeWeights& local, std::int32_t year, Rng& rng);

}  // namespace hm::engine
