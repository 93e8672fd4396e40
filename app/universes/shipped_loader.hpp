// The universes compiled into the program, read and checked afresh on every call.
#pragma once

#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe.hpp"

namespace hm::app {

// The entry's checked universe with the name and naming of its universe.json. The texts
// are known to pass; a failure is a defect of the build and panics.
engine::Universe load_shipped_universe(const engine::ShippedUniverse& entry);

// The default universe of a new game ("builtin", "Fictional D1").
engine::Universe load_default_universe();

}  // namespace hm::app
