// The staff's lineup: positions filled and improved by choice value, then the
// nine ordered by batting value with a table-setter leading off.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/staff/lineup_types.hpp"

namespace hm::engine {

// Nine entries in batting order, or none when there are fewer than nine
// hitters. The hitters' condition plays no part.
std::optional<std::vector<LineupSlot>> auto_lineup(std::span<const Hitter> hitters);

}  // namespace hm::engine
