// Making one new player around a target quality.
#pragma once

#include <cstdint>

#include "engine/world/player.hpp"
#include "engine/world/world_data.hpp"

namespace hm::engine {

class Rng;

// One uniform: "L" below the position's left-handed chance.
Hand draw_throws(Position position, Rng& rng);
// One uniform, split by the throwing hand.
Hand draw_bats(Hand throws, Rng& rng);

// A new player of `position` whose overall rating lands near `quality`
// (whole points, held to 25..78). `local` is the hometown table around the
// program (or the national one). Draws, in order: first and last name (2),
// throws and bats (2), hometown (2), potential (1), then 12 per rating: 103
// steps for a hitter, 67 for a pitcher. The secondary-glove roll reads a copy
// of the generator and does not advance it.
Player generate_player(const WorldData& world, Position position, double quality,
                       std::int32_t hs_class, const CumulativeWeights& local, Rng& rng);

}  // namespace hm::engine
