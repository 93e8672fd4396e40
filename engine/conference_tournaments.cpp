/*
 * Maps stored text back to its enum value by position in the shared text table.
 */
#include "engine/conference_tournaments.hpp"

namespace hm::engine {

std::optional<ConferenceTournaments> parse_conference_tournaments(std::string_view text) {
  for (std::size_t i = 0; i < kConferenceTournamentsTexts.size(); ++i) {
    // The cast needs the table in enum order.
    if (kConferenceTournamentsTexts[i] == text) return static_cast<ConferenceTournaments>(i);
  }
  return std::nullopt;
}

}  // namespace hm::engine
