// The day runner keeps the line totals tables without their triggers: the rows after its
// runs must be the rows the box lines sum to, every column of every row, and the
// connection must have its triggers back however the run ends.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/db/transaction.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/season/run_line_totals.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

// Each kept table and the same rows summed afresh from the box lines.
struct Sums {
  // Table the day runner keeps, read as it stands after a run.
  const char* table;
  // Must name the columns in the order in which scratch yields them, because rows are compared by
  // position and not by name. The key columns come first, which the ORDER BY in expect_kept relies
  // on.
  const char* columns;
  // Query without an ORDER BY of its own, since expect_kept appends one.
  const char* scratch;
};

// The team and player queries join a batting half and a pitching half with UNION ALL, each filling
// the other's columns with 0, so a program or player with lines on just one side still gets a full
// row. In both tables lines counts batting and pitching lines together, while the team's games
// come from the batting half alone. Comparisons such as seq = 0 give 1 or 0, so their sum is a
// count, and IS 'W' gives 0 for a missing decision where = would give NULL. A column added to a
// kept table has to be added to both strings here.
const std::vector<Sums>& sums() {
  static const std::vector<Sums> all = {
      {"team_line_totals",
       "year, program_id, lines, games, ab, h, doubles, triples, hr, bb, hbp, sf, sb, r, po, a, e, outs, p_h, p_r, "
       "p_er, p_bb, p_so, p_hr",
       "SELECT year, program_id, SUM(lines), SUM(games), SUM(ab), SUM(h), SUM(doubles), SUM(triples), SUM(hr), "
       "SUM(bb), SUM(hbp), SUM(sf), SUM(sb), SUM(r), SUM(po), SUM(a), SUM(e), SUM(outs), SUM(p_h), SUM(p_r), "
       "SUM(p_er), SUM(p_bb), SUM(p_so), SUM(p_hr) FROM (SELECT g.year, b.program_id, COUNT(*) AS lines, "
       "COUNT(DISTINCT b.game_id) AS games, SUM(b.ab) AS ab, SUM(b.h) AS h, SUM(b.doubles) AS doubles, "
       "SUM(b.triples) AS triples, SUM(b.hr) AS hr, SUM(b.bb) AS bb, SUM(b.hbp) AS hbp, SUM(b.sf) AS sf, "
       "SUM(b.sb) AS sb, SUM(b.r) AS r, SUM(b.po) AS po, SUM(b.a) AS a, SUM(b.e) AS e, 0 AS outs, 0 AS p_h, "
       "0 AS p_r, 0 AS p_er, 0 AS p_bb, 0 AS p_so, 0 AS p_hr FROM batting_lines b JOIN games g ON g.id = "
       "b.game_id GROUP BY 1, 2 UNION ALL SELECT g.year, l.program_id, COUNT(*), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
       "0, 0, 0, 0, SUM(l.outs), SUM(l.h), SUM(l.r), SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr) FROM "
       "pitching_lines l JOIN games g ON g.id = l.game_id GROUP BY 1, 2) GROUP BY 1, 2"},
      {"league_batting_totals",
       "year, position, lines, pa, ab, h, doubles, triples, hr, bb, hbp, sb, cs, fo, oaa, fld, rng, arm, frm",
       "SELECT g.year, b.position, COUNT(*), SUM(b.pa), SUM(b.ab), SUM(b.h), SUM(b.doubles), SUM(b.triples), "
       "SUM(b.hr), SUM(b.bb), SUM(b.hbp), SUM(b.sb), SUM(b.cs), SUM(b.fo), SUM(b.oaa), SUM(b.fld), SUM(b.rng), "
       "SUM(b.arm), SUM(b.frm) FROM batting_lines b JOIN games g ON g.id = b.game_id GROUP BY 1, 2"},
      {"league_pitching_totals", "year, lines, starts, outs, r, er, hr, bb, hbp, so, def",
       "SELECT g.year, COUNT(*), SUM(l.seq = 0), SUM(l.outs), SUM(l.r), SUM(l.er), SUM(l.hr), SUM(l.bb), "
       "SUM(l.hbp), SUM(l.so), SUM(l.def) FROM pitching_lines l JOIN games g ON g.id = l.game_id GROUP BY 1"},
      {"player_line_totals",
       "year, player_id, program_id, lines, b_g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf, "
       "p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def",
       "SELECT year, player_id, program_id, SUM(n), SUM(b_g), SUM(pa), SUM(ab), SUM(r), SUM(h), SUM(doubles), "
       "SUM(triples), SUM(hr), SUM(rbi), SUM(bb), SUM(so), SUM(hbp), SUM(sb), SUM(cs), SUM(sf), SUM(p_g), "
       "SUM(p_gs), SUM(p_w), SUM(p_l), SUM(p_sv), SUM(p_outs), SUM(p_h), SUM(p_r), SUM(p_er), SUM(p_bb), "
       "SUM(p_so), SUM(p_hr), SUM(p_hbp), SUM(p_def) FROM (SELECT g.year, b.player_id, b.program_id, COUNT(*) "
       "AS n, COUNT(*) AS b_g, SUM(b.pa) AS pa, SUM(b.ab) AS ab, SUM(b.r) AS r, SUM(b.h) AS h, SUM(b.doubles) "
       "AS doubles, SUM(b.triples) AS triples, SUM(b.hr) AS hr, SUM(b.rbi) AS rbi, SUM(b.bb) AS bb, SUM(b.so) "
       "AS so, SUM(b.hbp) AS hbp, SUM(b.sb) AS sb, SUM(b.cs) AS cs, SUM(b.sf) AS sf, 0 AS p_g, 0 AS p_gs, 0 AS "
       "p_w, 0 AS p_l, 0 AS p_sv, 0 AS p_outs, 0 AS p_h, 0 AS p_r, 0 AS p_er, 0 AS p_bb, 0 AS p_so, 0 AS p_hr, "
       "0 AS p_hbp, 0 AS p_def FROM batting_lines b JOIN games g ON g.id = b.game_id GROUP BY 1, 2, 3 UNION "
       "ALL SELECT g.year, l.player_id, l.program_id, COUNT(*), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
       "COUNT(*), SUM(l.seq = 0), SUM(l.decision IS 'W'), SUM(l.decision IS 'L'), SUM(l.decision IS 'S'), "
       "SUM(l.outs), SUM(l.h), SUM(l.r), SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr), SUM(l.hbp), SUM(l.def) "
       "FROM pitching_lines l JOIN games g ON g.id = l.game_id GROUP BY 1, 2, 3) GROUP BY 1, 2, 3"},
      {"player_position_totals", "year, player_id, program_id, position, lines, g, pa, fo, po, a, e, oaa, fld, rng, arm, frm",
       "SELECT g.year, b.player_id, b.program_id, b.position, COUNT(*), COUNT(*), SUM(b.pa), SUM(b.fo), "
       "SUM(b.po), SUM(b.a), SUM(b.e), SUM(b.oaa), SUM(b.fld), SUM(b.rng), SUM(b.arm), SUM(b.frm) FROM "
       "batting_lines b JOIN games g ON g.id = b.game_id WHERE b.position != '' GROUP BY 1, 2, 3, 4"},
  };
  return all;
}

// Turns each result row into one string, so tables of different widths can share one comparison.
// Row order counts, a NULL reads the same as empty text, and a real 1.0 differs from an integer 1.
std::vector<std::string> rows(SQLite::Database& db, const std::string& sql) {
  SQLite::Statement st(db, sql);
  std::vector<std::string> out;
  while (st.executeStep()) {
    std::string row;
    // The space after each value keeps neighbours apart: 1 and 23 would otherwise read the same as
    // 12 and 3.
    for (int i = 0; i < st.getColumnCount(); ++i) row += st.getColumn(i).getString() + " ";
    out.push_back(row);
  }
  return out;
}

class RunLineTotalsTest : public ::testing::Test {
 protected:
  // The programs must exist before the schedule is made for them. The roster size stays at its
  // default of 34, so the teams have players whose box lines can be summed. The phase is then set
  // directly, without going through the preseason.
  void SetUp() override {
    db = open_save_db(dir.path() / "totals.sqlite");
    test::LeagueShape shape;
    shape.conference_sizes = {4, 4};
    test::build_league(*db, shape);
    ensure_regular_season(*db);
    db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
  }

  // Compares all five kept tables with fresh sums; step names the failing point in the message.
  void expect_kept(const std::string& step) {
    for (const Sums& s : sums()) {
      const std::vector<std::string> kept =
          rows(*db, "SELECT " + std::string(s.columns) + " FROM " + s.table + " ORDER BY 1, 2, 3, 4");
      const std::vector<std::string> scratch = rows(*db, std::string(s.scratch) + " ORDER BY 1, 2, 3, 4");
      // Two empty lists would compare equal, so a run that stored nothing has to fail here.
      EXPECT_FALSE(kept.empty()) << step << ": " << s.table;
      EXPECT_EQ(kept, scratch) << step << ": " << s.table;
    }
  }

  // Needs an unplayed day in 2027, because the optional is read without a check.
  std::int32_t next_day() { return *next_unplayed_day(*db, 2027); }

  // Declared before db, so that it is destroyed after it: the connection closes before the folder
  // goes.
  test::TempDir dir;
  std::unique_ptr<SQLite::Database> db;
};

// The checks follow each run, so the later runs have to add to rows that earlier ones wrote, not
// just create them.
TEST_F(RunLineTotalsTest, RunsOfADayAWeekAndTheRestKeepEveryRowTheLinesSumTo) {
  run_season_days(*db, next_day(), std::nullopt);
  expect_kept("a day");
  // The argument is the last day to play, so next_day() + 6 spans seven days: from day 7 it would
  // run through day 13.
  run_season_days(*db, next_day() + 6, std::nullopt, {1, nullptr, false});
  expect_kept("a week on one thread");
  run_season_days(*db, next_day() + 6, std::nullopt);
  expect_kept("a week");
  // The largest day number serves as no limit, which plays whatever is left.
  run_season_days(*db, std::numeric_limits<std::int32_t>::max(), std::nullopt);
  expect_kept("the rest of the season");
}

TEST_F(RunLineTotalsTest, TheTriggersComeBackWhenARunEndsWithoutAdding) {
  // A played day gives the later statements box lines to change.
  run_season_days(*db, next_day(), std::nullopt);
  {
    // The transaction is declared first, so totals is destroyed before it, while the transaction
    // is still open.
    Transaction tx(*db);
    RunLineTotals totals(*db);
    // A run that throws: its transaction rolls back, and no tally is added.
  }
  // A line stored by hand afterwards is counted by the triggers again.
  db->exec("UPDATE batting_lines SET h = h + 1 WHERE (game_id, player_id) = (SELECT game_id, player_id FROM batting_lines LIMIT 1)");
  // Without the triggers the kept hits would stay one below the fresh sum.
  expect_kept("a line changed after the run");
  // Only batting lines go, so the two teams keep their rows through their pitching. A player with
  // no line left yields no fresh row, so the kept one must disappear and not stay at zero.
  db->exec("DELETE FROM batting_lines WHERE game_id = (SELECT MAX(game_id) FROM batting_lines)");
  expect_kept("a game's lines removed after the run");
}

}  // namespace
}  // namespace hm::app
