/*
 * Copies the current row of a query into a plain struct by column position, so the query must
 * already be stepped to a row and select its columns in the order the header lists.
 */
#include "app/world/career_row_readers.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

JobOfferRow read_job_offer_row(SQLite::Statement& row) {
  JobOfferRow r;
  r.program_id = column_i64(row, 0);
  r.school = column_text(row, 1);
  r.nickname = column_text(row, 2);
  r.conference = column_text(row, 3);
  r.prestige = column_i64(row, 4);
  r.wins = static_cast<std::int32_t>(column_i64(row, 5));
  r.losses = static_cast<std::int32_t>(column_i64(row, 6));
  r.finish = engine::parse_finish(column_text(row, 7)).value_or(engine::SeasonFinish::none);
  // Any outcome text other than exactly "retired" reads as false.
  r.departure = column_text(row, 8) == "retired";
  r.status = column_text(row, 9);
  return r;
}

EvaluationHistoryRow read_evaluation_history_row(SQLite::Statement& row) {
  return {column_f64(row, 0), static_cast<std::int32_t>(column_i64(row, 1))};
}

}  // namespace hm::app
