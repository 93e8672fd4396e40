/*
 * Finds the programs without a head coach and turns them into the year's rows in job_offers.
 * make_job_offers drives it: it looks up the user's head coach, takes his reputation from his
 * evaluations, sorts the vacancies and keeps those within reach. With no head coach at the program
 * it returns before writing anything.
 */
#include "app/career/job_market.hpp"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/run_statement.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/season_state/head_coach.hpp"
#include "engine/career/coach_evaluation.hpp"

namespace hm::app {

std::vector<Vacancy> programs_without_head_coach(SQLite::Database& db) {
  SQLite::Statement st(db,
                       "SELECT p.id, p.prestige FROM programs p WHERE NOT EXISTS (SELECT 1 FROM coaches c WHERE "
                       "c.program_id = p.id AND c.role = 'head') ORDER BY p.id");
  std::vector<Vacancy> out;
  while (st.executeStep()) out.push_back({column_i64(st, 0), column_i64(st, 1)});
  return out;
}

double coach_reputation(SQLite::Database& db, std::int64_t coach_id) {
  SQLite::Statement st(db, "SELECT score FROM evaluations WHERE coach_id = ?1 ORDER BY year DESC LIMIT 5");
  st.bind(1, coach_id);
  std::vector<double> scores;
  while (st.executeStep()) scores.push_back(column_f64(st, 0));
  return engine::reputation_of(scores);
}

void make_job_offers(SQLite::Database& db, const GameRow& row, std::int64_t user_program, bool fired) {
  const std::optional<std::int64_t> coach = find_head_coach(db, user_program);
  if (!coach) return;
  // With a reputation of 52.0 the reach is 57.0: a job of prestige 57 is offered, one of 58 is
  // not.
  const double reach = coach_reputation(db, *coach) + 5.0;
  std::vector<Vacancy> vacancies = programs_without_head_coach(db);
  // std::sort is not stable, so the id breaks ties and equal prestige still gives one fixed order.
  std::sort(vacancies.begin(), vacancies.end(), [](const Vacancy& a, const Vacancy& b) {
    if (a.prestige != b.prestige) return a.prestige > b.prestige;
    return a.program_id < b.program_id;
  });
  std::vector<std::int64_t> offers;
  for (const Vacancy& v : vacancies) {
    if (static_cast<double>(v.prestige) <= reach) offers.push_back(v.program_id);
  }
  // A fired coach always has somewhere to go: the least wanted jobs, lowest first.
  if (offers.empty() && fired) {
    // The sort put the lowest prestige last, so this walks from the back. Fewer than three
    // vacancies are all offered, and with none no row is written.
    for (std::size_t i = 0; i < vacancies.size() && i < 3; ++i) {
      offers.push_back(vacancies[vacancies.size() - 1 - i].program_id);
    }
  }
  SQLite::Statement insert(db, "INSERT INTO job_offers (year, program_id) VALUES (?1, ?2)");
  for (std::int64_t program : offers) run_statement(insert, row.year, program);
}

}  // namespace hm::app
