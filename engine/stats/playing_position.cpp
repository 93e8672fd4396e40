/*
 * Compares a season's games and pitching appearances with the listed position and reports a
 * different one only when there is enough evidence for it.
 */
#include "engine/stats/playing_position.hpp"

namespace hm::engine {

std::optional<Position> playing_position(Position listed, const PositionsPlayed& played) {
  std::optional<Position> playing;
  if (is_pitcher_position(listed)) {
    if (played.appearances < kPlayingRoleAppearances) return std::nullopt;
    playing = 2 * played.starts < played.appearances ? Position::RP : Position::SP;
  } else {
    std::uint64_t total = 0;
    std::optional<std::pair<Position, std::uint32_t>> most;
    for (const auto& [position, games] : played.games) {
      total += games;
      if (!most || games > most->second || (games == most->second && position < most->first)) {
        most = {position, games};
      }
    }
    // The total is tested first, so most is read only after at least ten games, when it must hold
    // a value. 5 games of 10 are enough, 4 are not.
    if (total < kPlayingPositionGames || 2 * static_cast<std::uint64_t>(most->second) < total) {
      return std::nullopt;
    }
    playing = most->first;
  }
  if (playing == listed) return std::nullopt;
  return playing;
}

}  // namespace hm::engine
