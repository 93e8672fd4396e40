// A program's saved lineup card: batting order with positions, four-man rotation, closer,
// setup man and the depth chart of backups and rest lines. Stored in lineup_cards and
// depth_charts; a program without rows plays the staff's card.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/position.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct Slot {
  std::int64_t player_id = 0;
  engine::Position position = engine::Position::DH;

  bool operator==(const Slot&) const = default;
};

struct Depth {
  engine::Position position = engine::Position::DH;
  std::optional<std::int64_t> backup;  // none: no backup
  std::uint8_t rest_below = 0;         // the starter sits below this condition (0..100)

  bool operator==(const Depth&) const = default;
};

struct Card {
  std::vector<Slot> order;
  std::vector<std::int64_t> rotation;  // a valid card has four
  std::optional<std::int64_t> closer;
  std::optional<std::int64_t> setup;
  std::vector<Depth> depth;  // empty: the staff sets the depth chart for the card's lineup

  bool operator==(const Card&) const = default;
};

// The stored cards of one program or of all, exactly as stored and unchecked. A program
// with rows in only one of the two tables still has a card. An unknown position text is
// the damaged-save error.
std::unordered_map<std::int64_t, Card> load_lineup_cards(SQLite::Database& db,
                                                         std::optional<std::int64_t> program);

}  // namespace hm::app
