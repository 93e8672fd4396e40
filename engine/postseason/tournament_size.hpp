// The size of one conference's tournament, from the league rule and the
// conference's member count.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/conference_tournaments.hpp"

namespace hm::engine {

enum class TournamentSize : std::uint8_t { none = 0, four = 1, eight = 2 };

// none under "none" or below 4 members; eight under "standard" from 10
// members; four otherwise.
TournamentSize tournament_size(ConferenceTournaments rule, std::size_t members);

// The tournament's field: 0, 4 or 8 places.
constexpr std::size_t tournament_places(TournamentSize size) {
  switch (size) {
    case TournamentSize::none:
      return 0;
    case TournamentSize::four:
      return 4;
    case TournamentSize::eight:
      return 8;
  }
  return 0;
}

}  // namespace hm::engine
