// The national RPI order the season close numbers its ranks by.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/rpi.hpp"

namespace hm::app {

// Higher RPI first (floating-point total order), identical values by lower id; total, so
// every sorting method gives this one order. Every id must be a key of `rpi`: one without is
// an impossible state.
void sort_programs_by_rpi(std::vector<std::int64_t>& ids, const engine::RpiMap& rpi);

}  // namespace hm::app
