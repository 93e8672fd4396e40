// The checks every lineup must pass, with the messages the user sees.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/staff/lineup_types.hpp"

namespace hm::engine {

// None for a sound lineup, else the first failing check's message: not nine
// entries, then a hitter twice, then a position (in fill order) not held by
// exactly one entry.
std::optional<std::string_view> validate_lineup(std::span<const LineupSlot> lineup);

}  // namespace hm::engine
