// The format of the conference tournaments, one of the league rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::engine {

enum class ConferenceTournaments : std::uint8_t { standard, four_team, none };

inline constexpr std::array<std::string_view, 3> kConferenceTournamentsTexts = {
    "standard", "four_team", "none"};

constexpr std::string_view conference_tournaments_text(ConferenceTournaments c) {
  return kConferenceTournamentsTexts[static_cast<std::size_t>(c)];
}

// Exact, case-sensitive whole-text match.
std::optional<ConferenceTournaments> parse_conference_tournaments(std::string_view text);

}  // namespace hm::engine
