// How the staff values a hitter at a lineup position.
#pragma once

#include "engine/position.hpp"
#include "engine/sim/side.hpp"

namespace hm::engine {

// The overall rating's weighted sum at `at` (C to DH) less the glove weights'
// share of the out-of-position penalty. SP and RP are no lineup positions:
// asking for them is an impossible state.
double position_value(const Hitter& h, Position at);

// The staff's choice value: the position value, plus 3 at his listed position.
double choice_value(const Hitter& h, Position at);

}  // namespace hm::engine
