/*
 * Two lookups by player id, each returning at most one record and nothing when no row matches.
 */
#include "app/profile/player_ties.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"

namespace hm::app {

std::optional<PlayerCommitment> load_player_commitment(SQLite::Database& db, std::int64_t player_id) {
  SQLite::Statement q(db, "SELECT year, wave FROM commitments WHERE recruit_id = ?1");
  q.bind(1, player_id);
  if (!q.executeStep()) return std::nullopt;
  return PlayerCommitment{column_i64(q, 0), season_columns::u32(q, 1)};
}

std::optional<PlayerBooster> load_player_booster(SQLite::Database& db, std::int64_t player_id) {
  // COALESCE takes the current program and falls back to the one he left when the current one is
  // NULL. The inner join drops a row whose program is not found, and LIMIT 1 applies after that.
  SQLite::Statement q(db,
                      "SELECT g.id, g.school, b.joined_year, b.left_year FROM boosters b "
                      "JOIN programs g ON g.id = COALESCE(b.program_id, b.left_program) "
                      "WHERE b.player_id = ?1 ORDER BY b.id LIMIT 1");
  q.bind(1, player_id);
  if (!q.executeStep()) return std::nullopt;
  return PlayerBooster{column_i64(q, 0), column_text(q, 1), column_i64(q, 2),
                       column_optional_i64(q, 3)};
}

}  // namespace hm::app
