/*
 * Builds an in-memory save with a small league and fills it with hand-made rows, so statistics
 * queries run over numbers a test chose. A test opens the save first, then adds players and games,
 * and passes the id a game insert returns into its batting and pitching lines. Each helper
 * prepares and runs its own insert on the caller's connection. Nothing here checks that box lines
 * add up or agree with the game's score.
 */
#include "tests/support/stats_fixtures.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "tests/support/save_fixtures.hpp"

namespace hm::test {

std::unique_ptr<SQLite::Database> stats_save(std::int64_t year) {
  auto db = memory_save_at_version(43);
  // The year is the one value that varies; the row's id, seed, phase and creation time are fixed,
  // so two saves of one year start alike.
  SQLite::Statement game(*db,
                         "INSERT INTO game (id, name, seed, created_at, year, phase) "
                         "VALUES (1, 'Stats', 7, '2027-01-01 00:00:00', ?1, 'regular_season')");
  game.bind(1, year);
  game.exec();
  db->exec("INSERT INTO conferences (id, name, abbrev) VALUES (1, 'Alpha', 'AL'), (2, 'Beta', 'BE')");
  // These rows refer to conferences 1 and 2 by id, which is why the conferences go in first.
  db->exec(
      "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, "
      "prestige, roster_limit, primary_color, secondary_color) VALUES "
      "(1, 1, 'One U', 'Ones', 'A', 'IA', 40, -90, 50, 34, '#111111', '#eeeeee'), "
      "(2, 1, 'Two U', 'Twos', 'B', 'IA', 41, -91, 50, 34, '#222222', '#dddddd'), "
      "(3, 2, 'Three U', 'Threes', 'C', 'OH', 42, -92, 50, 34, '#333333', '#cccccc'), "
      "(4, 2, 'Four U', 'Fours', 'D', 'OH', 43, -93, 50, 34, '#444444', '#bbbbbb')");
  return db;
}

void add_player(SQLite::Database& db, std::int64_t id, std::int64_t program,
                const std::string& position, std::int64_t hs_class) {
  // ?1 appears four times but is bound once: id 12 gives First12, Last12 and Town12.
  SQLite::Statement st(db,
                       "INSERT INTO players (id, program_id, status, first_name, last_name, "
                       "position, bats, throws, hs_class, hometown, home_state, home_lat, home_lon) "
                       "VALUES (?1, ?2, 'rostered', 'First' || ?1, 'Last' || ?1, ?3, 'R', 'R', ?4, "
                       "'Town' || ?1, 'ST', 40, -90)");
  st.bind(1, id);
  st.bind(2, program);
  st.bind(3, position);
  st.bind(4, hs_class);
  st.exec();
}

std::int64_t add_game(SQLite::Database& db, std::int64_t year, std::int64_t home, std::int64_t away,
                      const std::string& stage) {
  SQLite::Statement st(db,
                       "INSERT INTO games (year, day, stage, home_id, away_id, home_runs, away_runs) "
                       "VALUES (?1, 1, ?2, ?3, ?4, 3, 2)");
  st.bind(1, year);
  st.bind(2, stage);
  st.bind(3, home);
  st.bind(4, away);
  st.exec();
  // The connection remembers only its latest insert, so the id is read before anything else is
  // written.
  return db.getLastInsertRowid();
}

void add_batting(SQLite::Database& db, const Bat& b) {
  SQLite::Statement st(db,
                       "INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, "
                       "pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf, fo, po, "
                       "a, e, oaa, fld, rng, arm, frm) VALUES (?1, ?2, ?3, 0, ?4, ?5, ?6, ?7, ?8, "
                       "?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, "
                       "?24, ?25, ?26, ?27)");
  st.bind(1, b.game);
  st.bind(2, b.player);
  st.bind(3, b.program);
  st.bind(4, b.position);
  const int counts[] = {b.pa, b.ab, b.r,  b.h,  b.doubles, b.triples, b.hr,  b.rbi,
                        b.bb, b.so, b.hbp, b.sb, b.cs,      b.sf,      b.fo,  b.po,
                        b.a,  b.e,  b.oaa, b.fld, b.rng,    b.arm,     b.frm};
  // The array follows the column list, so pa lands in ?5 and frm, at index 22, in ?27. A new count
  // needs its column, its placeholder, its array entry and a higher bound here.
  for (int i = 0; i < 23; ++i) st.bind(5 + i, counts[i]);
  st.exec();
}

void add_pitching(SQLite::Database& db, const Pitch& p) {
  SQLite::Statement st(db,
                       "INSERT INTO pitching_lines (game_id, player_id, program_id, seq, outs, bf, "
                       "pitches, h, r, er, bb, so, hbp, hr, def, decision) VALUES (?1, ?2, ?3, ?4, "
                       "?5, 0, 0, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
  st.bind(1, p.game);
  st.bind(2, p.player);
  st.bind(3, p.program);
  // Column order rules here, not the struct's: hbp comes before hr. Index 0 fills ?4 and index 9
  // fills ?13.
  const int counts[] = {p.seq, p.outs, p.h, p.r, p.er, p.bb, p.so, p.hbp, p.hr, p.def};
  for (int i = 0; i < 10; ++i) st.bind(4 + i, counts[i]);
  // An unbound parameter is NULL in SQLite, so a pitcher without a decision gets NULL rather than
  // an empty text.
  if (p.decision) st.bind(14, *p.decision);
  st.exec();
}

}  // namespace hm::test
