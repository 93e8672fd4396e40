// The offseason steps of a phase change. Box-line pruning waits for the season roll-up and
// changes nothing until then; development and the training picks have files of their own.
#include "app/offseason/offseason_steps.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/season_state/head_coach.hpp"

namespace hm::app {

std::optional<std::int64_t> previous_user_program(SQLite::Database& db,
                                                  std::optional<std::int64_t> user_program,
                                                  std::int64_t year) {
  if (!user_program) return std::nullopt;
  const auto coach = find_head_coach(db, *user_program);
  if (!coach) return user_program;
  // A coach who changed jobs after the season keeps the lines of the program he coached in it.
  SQLite::Statement q(db, "SELECT program_id FROM evaluations WHERE coach_id = ?1 AND year = ?2");
  q.bind(1, *coach);
  q.bind(2, year);
  if (q.executeStep()) return column_i64(q, 0);
  return user_program;
}

// Box lines stay until the season roll-up into player_seasons exists: until then they are
// the only record of every player's season, and pruning them would lose it.
void prune_old_box_lines(SQLite::Database&, std::int64_t, std::optional<std::int64_t>) {}

void depart_seniors(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(
      db, "UPDATE players SET status = 'departed' WHERE status = 'rostered' AND hs_class <= ?1");
  q.bind(1, year - 4);
  q.exec();
}

}  // namespace hm::app
