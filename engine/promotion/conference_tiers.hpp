// Conference tiers for a league played with promotion and relegation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/universe/universe.hpp"

namespace hm::engine {

// The same programs in the same order, regrouped into tier conferences "T1" "Tier 1",
// "T2" "Tier 2", ... listed top tier first: the most prestigious programs form tier 1.
// Each program names its tier's abbreviation. The universe passed in is unchanged.
Universe assign_conference_tiers(const Universe& universe);

// The tie-break between programs of equal prestige: SplitMix64 over the school's bytes.
std::uint64_t school_tie_hash(std::string_view school);

// How many programs each tier holds, top first: tiers of ten, with up to three shorter
// ones (six to nine) at the bottom; under twelve programs, one tier of all.
std::vector<std::size_t> tier_sizes(std::size_t programs);

}  // namespace hm::engine
