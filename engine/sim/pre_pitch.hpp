// Events before the pitch: wild pitches and steals.
#pragma once

#include "engine/sim/sim_game.hpp"

namespace hm::engine {

// With a runner on: one uniform; a wild pitch moves every runner up a base
// and is recorded. Returns whether it happened.
bool try_wild_pitch(SimGame& game);

// The staff's steal of second (first occupied, second empty): one uniform for
// the attempt and, when tried, one for the result. Records the event if any.
void staff_steal(SimGame& game);

// The user's called steal: one uniform. Records the event.
void user_steal(SimGame& game);

}  // namespace hm::engine
