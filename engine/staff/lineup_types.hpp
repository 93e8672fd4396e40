// The records the staff builds lineups, depth charts and game Sides from.
//
// Players are named by their index in the roster lists passed in, so a
// lineup, depth chart or card means something only with the roster it was
// made for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/position.hpp"
#include "engine/sim/side.hpp"

namespace hm::engine {

// The order in which the staff fills, checks and rests lineup positions.
inline constexpr std::array<Position, 9> kFillOrder = {Position::C,  Position::SS, Position::CF,
                                                       Position::B2, Position::B3, Position::RF,
                                                       Position::LF, Position::B1, Position::DH};

// One batting-order entry: a hitter (index into the roster's hitters) and
// where he plays.
struct LineupSlot {
  std::size_t hitter = 0;
  Position position = Position::DH;

  bool operator==(const LineupSlot&) const = default;
};

// The backup for one lineup position and the condition below which the
// starter sits for him.
struct DepthRow {
  Position position = Position::DH;
  std::optional<std::size_t> backup;  // index into the roster's hitters
  std::uint8_t rest_below = 60;

  bool operator==(const DepthRow&) const = default;
};

// One program's rostered players for game use, each list in roster order.
struct GameRoster {
  std::vector<Hitter> hitters;
  std::vector<Pitcher> pitchers;

  bool operator==(const GameRoster&) const = default;
};

// A saved lineup card that passed its checks against one GameRoster.
struct CheckedCard {
  std::vector<LineupSlot> lineup;     // nine, in batting order
  std::vector<std::size_t> rotation;  // four indices into the pitchers
  std::optional<std::size_t> closer;  // index into the pitchers
  std::optional<std::size_t> setup;   // index into the pitchers
  std::vector<DepthRow> depth;

  bool operator==(const CheckedCard&) const = default;
};

}  // namespace hm::engine
