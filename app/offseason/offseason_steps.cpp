// The offseason steps of a phase change; development and the training picks have files of
// their own.
#include "app/offseason/offseason_steps.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/season_state/head_coach.hpp"
#include "app/stats/league_totals.hpp"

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

// The season close has rolled the year up into player_seasons and player_fielding, so other
// programs' lines are no longer the only record of their players' seasons. A year closed by
// a build without the roll-up has no such rows, and keeps its lines. No team id equals NULL:
// without a kept program every line of the year goes.
void prune_old_box_lines(SQLite::Database& db, std::int64_t year,
                         std::optional<std::int64_t> kept_program) {
  if (!season_archived(db, year)) return;
  for (const char* sql :
       {"DELETE FROM batting_lines WHERE game_id IN (SELECT id FROM games WHERE year = ?1\n"
        "  AND home_id IS NOT ?2 AND away_id IS NOT ?2)",
        "DELETE FROM pitching_lines WHERE game_id IN (SELECT id FROM games WHERE year = ?1\n"
        "  AND home_id IS NOT ?2 AND away_id IS NOT ?2)"}) {
    SQLite::Statement prune(db, sql);
    prune.bind(1, year);
    if (kept_program) {
      prune.bind(2, *kept_program);
    } else {
      prune.bind(2);
    }
    prune.exec();
  }
}

void depart_seniors(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(
      db, "UPDATE players SET status = 'departed' WHERE status = 'rostered' AND hs_class <= ?1");
  q.bind(1, year - 4);
  q.exec();
}

}  // namespace hm::app
