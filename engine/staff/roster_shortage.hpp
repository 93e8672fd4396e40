// Why the staff cannot field a team: a roster too short to play.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/staff/lineup_types.hpp"

namespace hm::engine {

enum class RosterShortage : std::uint8_t { fewer_than_nine_hitters, no_pitcher };

// What the roster lacks to play a game: nine hitters first, then a pitcher.
std::optional<RosterShortage> roster_shortage(const GameRoster& roster);

// "<school> has fewer than nine hitters" / "<school> has no pitcher".
std::string roster_shortage_text(RosterShortage shortage, std::string_view school);

}  // namespace hm::engine
