// The plate appearance itself: regular, intentional walk or bunt.
#pragma once

#include <cstdint>

#include "engine/sim/sim_game.hpp"

namespace hm::engine {

// Framing, the outcome draw, the ball in play, the pitch count, the counting
// and the runners' moves. Draws: one uniform for the outcome, the ball-in-play
// draws, one range for the pitch count, then any base-running draws.
PlayEvent regular_plate_appearance(SimGame& game, std::uint8_t slot);

// No draws; forced runners advance and the batter takes first.
PlayEvent intentional_walk(SimGame& game, std::uint8_t slot);

// Draws a range (0 to 3) for the pitches, then one uniform for the result.
PlayEvent bunt(SimGame& game, std::uint8_t slot);

}  // namespace hm::engine
