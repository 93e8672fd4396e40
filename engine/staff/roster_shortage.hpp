// Why the staff cannot field a team: a roster too short to play.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hm::engine {

enum class RosterShortage : std::uint8_t { fewer_than_nine_hitters, no_pitcher };

// "<school> has fewer than nine hitters" / "<school> has no pitcher".
std::string roster_shortage_text(RosterShortage shortage, std::string_view school);

}  // namespace hm::engine
