// Text forms of a player's position. The enumeration itself lives with the simulation,
// which computes with its numbers; this header adds what the save and replies need.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/sim/position.hpp"

namespace hm::engine {

// SP and RP, the numbers 9 and 10, carry the pitching ratings; every other position the
// hitting ratings.
constexpr bool is_pitcher_position(Position p) { return static_cast<unsigned>(p) - 9u < 2u; }

// The nine hitter positions, which are also the nine lineup spots.
inline constexpr std::size_t kHitterPositionCount = 9;

// The stored and shown text ("C", "1B", ... "RP").
constexpr std::string_view format_position(Position p) { return position_code(p); }

// Exact, case-sensitive whole-text match; nothing is trimmed.
std::optional<Position> parse_position(std::string_view text);

// "unknown position: {text}"
std::string unknown_position_text(std::string_view text);

}  // namespace hm::engine
