// Conference tiers for a league played with promotion and relegation.
#pragma once

#include "engine/universe/universe.hpp"

namespace hm::engine {

// The same programs in the same order, regrouped into tier conferences listed top tier
// first, each program naming its tier's abbreviation. The universe passed in is unchanged.
Universe assign_conference_tiers(const Universe& universe);

}  // namespace hm::engine
