// The rule book of one bracket: from its seeds and the games so far, wait for
// an unplayed game, ask for the next games, or name the champion.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/postseason/bracket_format.hpp"

namespace hm::engine {

// An existing game of the bracket: a played game has winner and loser, an
// unplayed one neither.
struct BracketGame {
  std::optional<std::int64_t> winner;
  std::optional<std::int64_t> loser;
  std::uint8_t slot = 0;
};

struct NextGame {
  std::int64_t home = 0;
  std::int64_t away = 0;
  std::uint32_t day_offset = 0;  // days after the bracket's first day
  std::uint8_t slot = 0;

  bool operator==(const NextGame&) const = default;
};

struct BracketOutcome {
  enum class Kind : std::uint8_t { wait, games, champion };
  Kind kind = Kind::wait;
  std::vector<NextGame> games;  // kind games: one or two, in slot order
  std::int64_t champion = 0;    // kind champion

  bool operator==(const BracketOutcome&) const = default;
};

// Slots: double elimination 1-7, series 1-3, single 1. Games may come in any
// order; they are found by slot. A seed count other than the format's team
// count, or a game whose earlier games are missing, is an impossible state.
BracketOutcome bracket_advance(BracketFormat format, std::span<const std::int64_t> seeds,
                               std::span<const BracketGame> games);

}  // namespace hm::engine
