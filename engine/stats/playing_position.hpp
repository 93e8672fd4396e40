// The position a player is actually playing this season, from his games at each position
// and his pitching appearances.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/position.hpp"

namespace hm::engine {

// One season's counts: games at each position he took the field at (any order), pitching
// appearances and starts.
struct PositionsPlayed {
  std::vector<std::pair<Position, std::uint32_t>> games;
  std::uint32_t appearances = 0;
  std::uint32_t starts = 0;
};

// Games a hitter needs before his playing position is told, and appearances a pitcher needs.
inline constexpr std::uint32_t kPlayingPositionGames = 10;
inline constexpr std::uint32_t kPlayingRoleAppearances = 6;

// A listed SP or RP: with enough appearances RP when fewer than half were starts, else SP.
// A listed hitter: with enough games the position of most games (a tie to the lower code),
// if it holds at least half of them. None when that is the listed position.
std::optional<Position> playing_position(Position listed, const PositionsPlayed& played);

}  // namespace hm::engine
