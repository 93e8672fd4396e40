/*
 * Checks the save's year for stored regular-season games and, finding none, reads the programs and
 * rules, has the engine generate a schedule and writes it to games. Reading and generating come
 * before the transaction opens, so an error there leaves nothing to undo. A repeat call in the
 * same year ends at the check.
 */
#include "app/season/ensure_regular_season.hpp"

#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/insert_rows_sql.hpp"
#include "app/db/transaction.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/rules_store.hpp"
#include "engine/rng.hpp"
#include "engine/schedule/regular_season.hpp"

namespace hm::app {

namespace {

// One regular game is enough to count: the schedule is written in one transaction, so it is stored
// whole or not at all. EXISTS gives a row even when nothing matches, so the step's result needs no
// test.
bool has_regular_season(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(
      db, "SELECT EXISTS (SELECT 1 FROM games WHERE year = ?1 AND stage = 'regular')");
  st.bind(1, year);
  st.executeStep();
  return column_i64(st, 0) != 0;
}

engine::ScheduleProgram read_schedule_program(SQLite::Statement& row) {
  const SQLite::Column lat = row.getColumn(2);
  const SQLite::Column lon = row.getColumn(3);
  return {column_i64(row, 0), column_i64(row, 1), lat.getDouble(), lon.getDouble()};
}

}  // namespace

void ensure_regular_season(SQLite::Database& db) {
  const GameRow row = load_game_row(db);
  if (has_regular_season(db, row.year)) return;

  std::vector<engine::ScheduleProgram> programs;
  // The fixed order matters: the generator works from this list and a seeded stream, so another
  // order could give another schedule.
  SQLite::Statement read(db, "SELECT id, conference_id, lat, lon FROM programs ORDER BY id");
  while (read.executeStep()) programs.push_back(read_schedule_program(read));

  const Rules rules = load_rules(db);
  engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::schedule,
                                    row.year));
  const std::vector<engine::ScheduledGame> games = engine::generate_regular_season(
      programs, rules.conference_weekends, rules.midweek_games, rng);

  // A season has thousands of games: a few dozen to a statement save most of SQLite's cost
  // a statement. They take their ids in schedule order, as one insert a game gave them.
  Transaction tx(db);
  // Each row takes six values, `at` being the parameter of its first; a full statement of 32 rows
  // binds 192.
  insert_rows_in_order(db, "INSERT INTO games (year, day, stage, conference, home_id, away_id) VALUES ", 6,
                       games.size(), 32, [&](SQLite::Statement& insert, int at, std::size_t i) {
                         const engine::ScheduledGame& g = games[i];
                         insert.bind(at, row.year);
                         insert.bind(at + 1, g.day);
                         insert.bind(at + 2, "regular");
                         insert.bind(at + 3, g.conference ? 1 : 0);
                         insert.bind(at + 4, g.home_id);
                         insert.bind(at + 5, g.away_id);
                       });
  tx.commit();
}

}  // namespace hm::app
