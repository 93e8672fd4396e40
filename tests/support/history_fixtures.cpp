/*
 * Writes single rows of past seasons, rankings, brackets, games, player lines and honours into a
 * database the caller owns. Each function prepares one insert, binds its arguments and runs it,
 * with fixed values for columns the tests do not vary. The functions keep no state, so the caller
 * carries ids between them, such as the one from add_bracket that add_bracket_game takes.
 */
#include "tests/support/history_fixtures.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::test {

namespace {

// A template, so that it serves both the int and the 64-bit optionals of the fixtures. Binding an
// index without a value stores NULL.
template <class T>
void bind_optional(SQLite::Statement& st, int index, const std::optional<T>& v) {
  if (v) {
    st.bind(index, *v);
  } else {
    st.bind(index);
  }
}

}  // namespace

// An unset rpi or conference is stored as NULL rather than 0, so a season without a ranking stays
// distinct from a ranked one.
void add_season(SQLite::Database& db, const SeasonFix& s) {
  SQLite::Statement st(db,
                       "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, "
                       "rpi_rank, finish, prestige_before, prestige_after, conference_id) VALUES "
                       "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
  st.bind(1, s.program);
  st.bind(2, s.year);
  st.bind(3, s.w);
  st.bind(4, s.l);
  st.bind(5, s.conf_w);
  st.bind(6, s.conf_l);
  st.bind(7, s.conf_rank);
  bind_optional(st, 8, s.rpi);
  st.bind(9, s.finish);
  st.bind(10, s.prestige_before);
  st.bind(11, s.prestige_after);
  bind_optional(st, 12, s.conference);
  st.exec();
}

// Only the rank varies; power and the four part ratings are 50 for each program, so they do not
// have to agree with the order of the ranks.
void add_preseason_rank(SQLite::Database& db, std::int64_t year, std::int64_t program, int rank) {
  SQLite::Statement st(db,
                       "INSERT INTO preseason_rankings (year, program_id, rank, power, lineup, "
                       "defense, rotation, bullpen) VALUES (?1, ?2, ?3, 50, 50, 50, 50, 50)");
  st.bind(1, year);
  st.bind(2, program);
  st.bind(3, rank);
  st.exec();
}

// An empty champion leaves the bracket undecided. The id is read right after the insert, before
// another one on this connection can replace it.
std::int64_t add_bracket(SQLite::Database& db, std::int64_t year, const std::string& stage,
                         std::int64_t number, std::optional<std::int64_t> champion) {
  SQLite::Statement st(db,
                       "INSERT INTO brackets (year, stage, number, format, first_day, champion_id) "
                       "VALUES (?1, ?2, ?3, 'series', 100, ?4)");
  st.bind(1, year);
  st.bind(2, stage);
  st.bind(3, number);
  bind_optional(st, 4, champion);
  st.exec();
  return db.getLastInsertRowid();
}

// Year and stage are written as given and not compared with the bracket's own, so the caller has
// to pass matching ones. The day is 100, the same as first_day in add_bracket.
void add_bracket_game(SQLite::Database& db, std::int64_t bracket, std::int64_t year,
                      const std::string& stage, std::int64_t home, std::int64_t away,
                      std::optional<int> home_runs, std::optional<int> away_runs) {
  SQLite::Statement st(db,
                       "INSERT INTO games (year, day, stage, bracket_id, home_id, away_id, "
                       "home_runs, away_runs) VALUES (?1, 100, ?2, ?3, ?4, ?5, ?6, ?7)");
  st.bind(1, year);
  st.bind(2, stage);
  st.bind(3, bracket);
  st.bind(4, home);
  st.bind(5, away);
  bind_optional(st, 6, home_runs);
  bind_optional(st, 7, away_runs);
  st.exec();
}

void add_player_season(SQLite::Database& db, const PlayerSeasonFix& s) {
  SQLite::Statement st(db,
                       "INSERT INTO player_seasons (player_id, year, program_id, g, pa, ab, h, hr, "
                       "bb, so, p_outs, p_er, p_so, p_w, war) VALUES (?1, ?2, ?3, 1, ?4, ?5, ?6, ?7, "
                       "?8, ?9, ?10, ?11, ?12, ?13, ?14)");
  st.bind(1, s.player);
  st.bind(2, s.year);
  st.bind(3, s.program);
  // The order of this array must match the columns from pa to p_w in the insert. counts[0] goes to
  // ?4 and counts[9] to ?13, which leaves ?14 for war. A new count means changing the column list,
  // the array, the loop bound and the index of war together.
  const int counts[] = {s.pa, s.ab, s.h, s.hr, s.bb, s.so, s.p_outs, s.p_er, s.p_so, s.p_w};
  for (int i = 0; i < 10; ++i) st.bind(4 + i, counts[i]);
  bind_optional(st, 14, s.war);
  st.exec();
}

// The award is for team 1 with no slot, and an empty conference is stored as NULL. The player must
// be supplied by the caller, as none is created here.
void add_award(SQLite::Database& db, std::int64_t year, const std::string& kind,
               std::optional<std::int64_t> conference, std::int64_t player, std::int64_t program) {
  SQLite::Statement st(db,
                       "INSERT INTO awards (year, kind, conference_id, team, slot, player_id, "
                       "program_id) VALUES (?1, ?2, ?3, 1, NULL, ?4, ?5)");
  st.bind(1, year);
  st.bind(2, kind);
  bind_optional(st, 3, conference);
  st.bind(4, player);
  st.bind(5, program);
  st.exec();
}

// The value is stored as passed and is not worked out from player_seasons, so a test that reads
// both has to keep them in step.
void add_season_best(SQLite::Database& db, std::int64_t year, const std::string& stat,
                     std::int64_t player, std::int64_t program, int value) {
  SQLite::Statement st(db,
                       "INSERT INTO season_bests (year, stat, player_id, program_id, value) "
                       "VALUES (?1, ?2, ?3, ?4, ?5)");
  st.bind(1, year);
  st.bind(2, stat);
  st.bind(3, player);
  st.bind(4, program);
  st.bind(5, value);
  st.exec();
}

}  // namespace hm::test
