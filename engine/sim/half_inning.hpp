// One half-inning, plate appearance by plate appearance.
#pragma once

#include "engine/sim/sim_game.hpp"

namespace hm::engine {

// Plays from the current inning and half until three are out, the home side
// walks off, or play stops for the user (game.stop is then set).
void play_half_inning(SimGame& game);

// The fielding side's staff before a plate appearance: late defensive swaps
// before the first one of the half-inning, then a pitching change if due.
void start_plate_appearance(SimGame& game, bool first);

}  // namespace hm::engine
