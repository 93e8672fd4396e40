/*
 * Fills one TeamTotals per program for a year from grouped queries that carry the program id in
 * column 0. They all run through each_program, which creates a program's entry at its first row,
 * so several queries can fill different fields of the same entry. team_totals chooses between the
 * season tables and the kept sums, while box_line_totals adds up the box lines directly. The
 * shared batting and pitching readers take a starting column, which has to match each SELECT list.
 */
#include "app/team_stats/team_totals.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/stats/league_totals.hpp"

namespace hm::app {

namespace {

using engine::TeamTotals;

// The live year's sums as the box-line triggers keep them.
constexpr const char* kKeptSums =
    "SELECT program_id, games, ab, h, doubles, triples, hr, bb, hbp, sf, sb, r, po, a, e, outs, "
    "p_h, p_r, p_er, p_bb, p_so, p_hr FROM team_line_totals WHERE year = ?1";

// A game has a batting line per player, so games need COUNT(DISTINCT): nine batters in one game
// count as 1, not 9.
constexpr const char* kBattingSums =
    "SELECT b.program_id, COUNT(DISTINCT b.game_id), SUM(b.ab), SUM(b.h), SUM(b.doubles), "
    "SUM(b.triples), SUM(b.hr), SUM(b.bb), SUM(b.hbp), SUM(b.sf), SUM(b.sb), SUM(b.r), "
    "SUM(b.po), SUM(b.a), SUM(b.e) FROM batting_lines b JOIN games g ON g.id = b.game_id "
    "WHERE g.year = ?1 GROUP BY b.program_id";

// A query of its own, since joining batting and pitching lines by game would multiply the rows and
// inflate the sums.
constexpr const char* kPitchingSums =
    "SELECT l.program_id, SUM(l.outs), SUM(l.h), SUM(l.r), SUM(l.er), SUM(l.bb), SUM(l.so), "
    "SUM(l.hr) FROM pitching_lines l JOIN games g ON g.id = l.game_id WHERE g.year = ?1 "
    "GROUP BY l.program_id";

// A closed year: the season rows hold the batting and pitching sums, the fielding rows the
// chances, and the schedule the games played (every played game has both sides' lines).
constexpr const char* kSeasonSums =
    "SELECT program_id, SUM(ab), SUM(h), SUM(doubles), SUM(triples), SUM(hr), SUM(bb), "
    "SUM(hbp), SUM(sf), SUM(sb), SUM(r), SUM(p_outs), SUM(p_h), SUM(p_r), SUM(p_er), "
    "SUM(p_bb), SUM(p_so), SUM(p_hr) FROM player_seasons WHERE year = ?1 GROUP BY program_id";

constexpr const char* kFieldingSums =
    "SELECT program_id, SUM(po), SUM(a), SUM(e) FROM player_fielding WHERE year = ?1 "
    "GROUP BY program_id";

// Each played game gives one row to either side, so 30 home and 26 away games count 56. A game
// without home_runs has not been played and is left out.
constexpr const char* kGamesPlayed =
    "SELECT side, COUNT(*) FROM (SELECT home_id AS side FROM games WHERE year = ?1 AND "
    "home_runs IS NOT NULL UNION ALL SELECT away_id FROM games WHERE year = ?1 AND "
    "home_runs IS NOT NULL) GROUP BY side";

// Runs the grouped query; `read` takes the totals of the row's program (column 0) and the row.
template <class Read>
void each_program(SQLite::Database& db, const char* sql, std::int64_t year, TeamTotalsMap& into,
                  Read read) {
  // `into` is not cleared, which lets queries run one after another on it. A program missing from
  // one of them keeps its earlier or default values in that query's fields.
  SQLite::Statement q(db, sql);
  q.bind(1, year);
  while (q.executeStep()) read(into[column_i64(q, 0)], q);
}

// Reads seven adjacent columns: outs, h, r, er, bb, so, hr. Every query read through here must
// list them in that order.
void add_pitching(TeamTotals& t, SQLite::Statement& q, int first) {
  t.outs = column_f64(q, first);
  t.h_allowed = column_f64(q, first + 1);
  t.r_allowed = column_f64(q, first + 2);
  t.er = column_f64(q, first + 3);
  t.bb_allowed = column_f64(q, first + 4);
  t.so = column_f64(q, first + 5);
  t.hr_allowed = column_f64(q, first + 6);
}

// ab, h, doubles, triples, hr, bb, hbp, sf, sb, r from `first`.
void add_batting(TeamTotals& t, SQLite::Statement& q, int first) {
  // The order of the pointers is the order of the columns. `first` moves on with each field, so a
  // change here must be made in kKeptSums, kBattingSums and kSeasonSums too.
  double* fields[] = {&t.ab, &t.h, &t.doubles, &t.triples, &t.hr, &t.bb, &t.hbp, &t.sf, &t.sb, &t.r};
  for (double* field : fields) *field = column_f64(q, first++);
}

// Batting takes columns 1 to 10 of the season sums, so pitching starts at 11. The three queries
// write separate fields, and a program found only in the schedule gets its games and nothing else.
TeamTotalsMap closed_year_totals(SQLite::Database& db, std::int64_t year) {
  TeamTotalsMap out;
  each_program(db, kSeasonSums, year, out, [](TeamTotals& t, SQLite::Statement& q) {
    add_batting(t, q, 1);
    add_pitching(t, q, 11);
  });
  each_program(db, kFieldingSums, year, out, [](TeamTotals& t, SQLite::Statement& q) {
    t.po = column_f64(q, 1);
    t.a = column_f64(q, 2);
    t.e = column_f64(q, 3);
  });
  each_program(db, kGamesPlayed, year, out,
               [](TeamTotals& t, SQLite::Statement& q) { t.games = column_f64(q, 1); });
  return out;
}

// One row holds everything: games in 1, the ten batting sums in 2 to 11, the chances in 12 to 14,
// and pitching from 15.
TeamTotalsMap kept_line_totals(SQLite::Database& db, std::int64_t year) {
  TeamTotalsMap out;
  each_program(db, kKeptSums, year, out, [](TeamTotals& t, SQLite::Statement& q) {
    t.games = column_f64(q, 1);
    add_batting(t, q, 2);
    t.po = column_f64(q, 12);
    t.a = column_f64(q, 13);
    t.e = column_f64(q, 14);
    add_pitching(t, q, 15);
  });
  return out;
}

}  // namespace

// Only the batting query sets games, which is why a program with pitching lines alone ends with 0.
TeamTotalsMap box_line_totals(SQLite::Database& db, std::int64_t year) {
  TeamTotalsMap out;
  each_program(db, kBattingSums, year, out, [](TeamTotals& t, SQLite::Statement& q) {
    t.games = column_f64(q, 1);
    add_batting(t, q, 2);
    t.po = column_f64(q, 12);
    t.a = column_f64(q, 13);
    t.e = column_f64(q, 14);
  });
  each_program(db, kPitchingSums, year, out,
               [](TeamTotals& t, SQLite::Statement& q) { add_pitching(t, q, 1); });
  return out;
}

// Any year that is not archived is read from the kept sums, even a past one;
// league_team_stats_reply holds such a past year back before it gets here.
TeamTotalsMap team_totals(SQLite::Database& db, std::int64_t year) {
  return season_archived(db, year) ? closed_year_totals(db, year) : kept_line_totals(db, year);
}

}  // namespace hm::app
