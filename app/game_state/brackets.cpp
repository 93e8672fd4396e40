/*
 * Reads the brackets and bracket_teams tables for the checks on the postseason. A bracket's format
 * text becomes an enum as its row is loaded, and loss_limit turns that enum into the number of
 * losses a standing is judged by. Seeds are read through a statement that a caller can prepare
 * once and run for many brackets. The queries here are all SELECTs, so nothing is changed.
 */
#include "app/game_state/brackets.hpp"

#include <SQLiteCpp/Statement.h>

#include "app/save/column_values.hpp"

namespace hm::app {

// The match is exact, case included. An unknown text is no error: it becomes single, for which
// loss_limit gives 1.
BracketFormat parse_bracket_format(std::string_view text) {
  if (text == "double_elim") return BracketFormat::double_elim;
  if (text == "series") return BracketFormat::series;
  return BracketFormat::single;
}

int loss_limit(BracketFormat f) {
  switch (f) {
    case BracketFormat::double_elim:
    case BracketFormat::series: return 2;
    case BracketFormat::single: return 1;
  }
  // Reached only by a value outside the enum, which then counts as single games.
  return 1;
}

std::vector<BracketRow> load_brackets(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT id, stage, number, format, first_day, champion_id FROM brackets "
                       "WHERE year = ?1 ORDER BY id");
  st.bind(1, year);
  std::vector<BracketRow> rows;
  while (st.executeStep()) {
    rows.push_back({column_i64(st, 0), column_text(st, 1), column_i64(st, 2),
                    parse_bracket_format(column_text(st, 3)), season_columns::i32(st, 4),
                    column_optional_i64(st, 5)});
  }
  return rows;
}

SQLite::Statement prepare_bracket_seeds(SQLite::Database& db) {
  return SQLite::Statement(db,
                           "SELECT program_id FROM bracket_teams WHERE bracket_id = ?1 ORDER BY seed");
}

std::vector<std::int64_t> read_bracket_seeds(SQLite::Statement& seeds, std::int64_t bracket_id) {
  // SQLite refuses a new binding on a statement that has been stepped and not reset, so a reused
  // statement must be reset first.
  seeds.reset();
  seeds.bind(1, bracket_id);
  std::vector<std::int64_t> ids;
  while (seeds.executeStep()) ids.push_back(column_i64(seeds, 0));
  return ids;
}

std::vector<std::int64_t> load_bracket_seeds(SQLite::Database& db, std::int64_t bracket_id) {
  SQLite::Statement seeds = prepare_bracket_seeds(db);
  return read_bracket_seeds(seeds, bracket_id);
}

std::optional<std::int64_t> load_national_champion(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT champion_id FROM brackets WHERE year = ?1 AND stage = 'final'");
  st.bind(1, year);
  // No final row ends here; a final still undecided has a null champion_id, which the next line
  // passes on as nothing.
  if (!st.executeStep()) return std::nullopt;
  return column_optional_i64(st, 0);
}

}  // namespace hm::app
