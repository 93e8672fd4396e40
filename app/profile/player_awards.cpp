/*
 * Reads a player's awards with one query and turns each row into a PlayerAward by column position,
 * so the SELECT order and the reader must change together.
 */
#include "app/profile/player_awards.hpp"

#include <limits>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

PlayerAward read_award_row(SQLite::Statement& row) {
  PlayerAward a;
  a.year = column_i64(row, 0);
  a.kind = engine::parse_award_kind(column_text(row, 1)).value_or(engine::AwardKind::all_conference);
  a.conference = column_optional_text(row, 2);
  const std::int64_t team = column_i64(row, 3);
  // Checked before the cast, which would silently wrap 256 to 0.
  if (team < 0 || team > std::numeric_limits<std::uint8_t>::max()) {
    throw SQLite::Exception("Integral value out of range at index 3: " + std::to_string(team));
  }
  a.team = static_cast<std::uint8_t>(team);
  a.slot = column_optional_text(row, 4);
  return a;
}

std::vector<PlayerAward> load_player_awards(SQLite::Database& db, std::int64_t player_id) {
  // The LEFT JOIN keeps awards without a conference. For them IS NOT NULL is 0, which sorts them
  // first within a year.
  SQLite::Statement q(db,
                      "SELECT a.year, a.kind, c.abbrev, a.team, a.slot FROM awards a "
                      "LEFT JOIN conferences c ON c.id = a.conference_id "
                      "WHERE a.player_id = ?1 ORDER BY a.year, a.conference_id IS NOT NULL, a.rowid");
  q.bind(1, player_id);
  std::vector<PlayerAward> out;
  while (q.executeStep()) out.push_back(read_award_row(q));
  return out;
}

}  // namespace hm::app
