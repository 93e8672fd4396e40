/*
 * Assembles saved cards from two tables into one map keyed by program. The first query fills the
 * batting order, rotation, closer and setup man; the second appends the depth rows, and either one
 * creates the map entry it needs. When no program is given, ?1 stays unbound and therefore null,
 * which lets every row through.
 */
#include "app/lineup/lineup_card.hpp"

#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/stored_texts.hpp"

namespace hm::app {

std::unordered_map<std::int64_t, Card> load_lineup_cards(SQLite::Database& db,
                                                         std::optional<std::int64_t> program) {
  std::unordered_map<std::int64_t, Card> cards;
  SQLite::Statement rows(db,
                         "SELECT program_id, kind, player_id, position FROM lineup_cards "
                         "WHERE ?1 IS NULL OR program_id = ?1 ORDER BY program_id, kind, slot");
  if (program) rows.bind(1, *program);
  while (rows.executeStep()) {
    // The entry is made before the kind is looked at, so a program whose rows have only unknown
    // kinds still gets an empty card.
    Card& card = cards[column_i64(rows, 0)];
    const std::string kind = column_text(rows, 1);
    const std::int64_t player = column_i64(rows, 2);
    if (kind == "rotation") {
      // Slot numbers only set the order and are not kept: stored slots 0, 2 and 5 become indexes
      // 0, 1 and 2.
      card.rotation.push_back(player);
    } else if (kind == "order") {
      card.order.push_back({player, stored_position(column_text(rows, 3))});
    } else if (kind == "setup") {
      card.setup = player;  // ordered by slot: the highest slot wins
    } else if (kind == "closer") {
      card.closer = player;
    }
  }

  SQLite::Statement depth(db,
                          "SELECT program_id, position, player_id, rest_below FROM depth_charts "
                          "WHERE ?1 IS NULL OR program_id = ?1 ORDER BY program_id, position");
  if (program) depth.bind(1, *program);
  while (depth.executeStep()) {
    const std::int64_t owner = column_i64(depth, 0);
    const engine::Position position = stored_position(column_text(depth, 1));
    const std::optional<std::int64_t> backup = column_optional_i64(depth, 2);
    const std::int64_t rest = column_i64(depth, 3);
    // Checked before the cast to eight bits, which would turn 256 into 0.
    if (rest < 0 || rest > 255) {
      throw SQLite::Exception("Integral value out of range at index 3: " + std::to_string(rest));
    }
    cards[owner].depth.push_back({position, backup, static_cast<std::uint8_t>(rest)});
  }
  return cards;
}

}  // namespace hm::app
