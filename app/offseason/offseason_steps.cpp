// The offseason steps of a phase change; development and the training picks have files of
// their own.
#include "app/offseason/offseason_steps.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// The year's kept line totals summed afresh from the box lines it has left, as the
// schema's triggers would have left them line by line: a row goes with its last line.
// ?1 is the year, ?2 and ?3 the range of its game ids: the lines are read in that range of
// the lines' key, which after the prune holds the kept program's few, rather than found
// game by game for every game of the year.
constexpr std::array<const char*, 5> kTotalsTables = {"team_line_totals", "league_batting_totals",
                                                      "league_pitching_totals", "player_line_totals",
                                                      "player_position_totals"};
constexpr std::array<const char*, 5> kSumYear = {
    "INSERT INTO team_line_totals\n"
    "SELECT year, program_id, SUM(lines), SUM(games), SUM(ab), SUM(h), SUM(doubles), SUM(triples), SUM(hr),\n"
    "       SUM(bb), SUM(hbp), SUM(sf), SUM(sb), SUM(r), SUM(po), SUM(a), SUM(e), SUM(outs), SUM(p_h),\n"
    "       SUM(p_r), SUM(p_er), SUM(p_bb), SUM(p_so), SUM(p_hr)\n"
    "FROM (\n"
    "  SELECT g.year, b.program_id, COUNT(*) AS lines, COUNT(DISTINCT b.game_id) AS games, SUM(b.ab) AS ab,\n"
    "         SUM(b.h) AS h, SUM(b.doubles) AS doubles, SUM(b.triples) AS triples, SUM(b.hr) AS hr,\n"
    "         SUM(b.bb) AS bb, SUM(b.hbp) AS hbp, SUM(b.sf) AS sf, SUM(b.sb) AS sb, SUM(b.r) AS r,\n"
    "         SUM(b.po) AS po, SUM(b.a) AS a, SUM(b.e) AS e, 0 AS outs, 0 AS p_h, 0 AS p_r, 0 AS p_er,\n"
    "         0 AS p_bb, 0 AS p_so, 0 AS p_hr\n"
    "  FROM batting_lines b CROSS JOIN games g ON g.id = b.game_id\n"
    "  WHERE b.game_id BETWEEN ?2 AND ?3 AND g.year = ?1 GROUP BY g.year, b.program_id\n"
    "  UNION ALL\n"
    "  SELECT g.year, l.program_id, COUNT(*), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, SUM(l.outs),\n"
    "         SUM(l.h), SUM(l.r), SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr)\n"
    "  FROM pitching_lines l CROSS JOIN games g ON g.id = l.game_id\n"
    "  WHERE l.game_id BETWEEN ?2 AND ?3 AND g.year = ?1 GROUP BY g.year, l.program_id\n"
    ")\n"
    "GROUP BY year, program_id",
    "INSERT INTO league_batting_totals\n"
    "SELECT g.year, b.position, COUNT(*), SUM(b.pa), SUM(b.ab), SUM(b.h), SUM(b.doubles), SUM(b.triples),\n"
    "       SUM(b.hr), SUM(b.bb), SUM(b.hbp), SUM(b.sb), SUM(b.cs), SUM(b.fo), SUM(b.oaa), SUM(b.fld),\n"
    "       SUM(b.rng), SUM(b.arm), SUM(b.frm)\n"
    "FROM batting_lines b CROSS JOIN games g ON g.id = b.game_id\n"
    "  WHERE b.game_id BETWEEN ?2 AND ?3 AND g.year = ?1 GROUP BY g.year, b.position",
    "INSERT INTO league_pitching_totals\n"
    "SELECT g.year, COUNT(*), SUM(l.seq = 0), SUM(l.outs), SUM(l.r), SUM(l.er), SUM(l.hr), SUM(l.bb),\n"
    "       SUM(l.hbp), SUM(l.so), SUM(l.def)\n"
    "FROM pitching_lines l CROSS JOIN games g ON g.id = l.game_id\n"
    "  WHERE l.game_id BETWEEN ?2 AND ?3 AND g.year = ?1 GROUP BY g.year",
    "INSERT INTO player_line_totals (year, player_id, program_id, lines, b_g, pa, ab, r, h, doubles, triples,\n"
    "  hr, rbi, bb, so, hbp, sb, cs, sf, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr,\n"
    "  p_hbp, p_def)\n"
    "SELECT year, player_id, program_id, SUM(lines), SUM(b_g), SUM(pa), SUM(ab), SUM(r), SUM(h), SUM(doubles),\n"
    "       SUM(triples), SUM(hr), SUM(rbi), SUM(bb), SUM(so), SUM(hbp), SUM(sb), SUM(cs), SUM(sf), SUM(p_g),\n"
    "       SUM(p_gs), SUM(p_w), SUM(p_l), SUM(p_sv), SUM(p_outs), SUM(p_h), SUM(p_r), SUM(p_er), SUM(p_bb),\n"
    "       SUM(p_so), SUM(p_hr), SUM(p_hbp), SUM(p_def)\n"
    "FROM (\n"
    "  SELECT g.year, b.player_id, b.program_id, COUNT(*) AS lines, COUNT(*) AS b_g, SUM(b.pa) AS pa,\n"
    "         SUM(b.ab) AS ab, SUM(b.r) AS r, SUM(b.h) AS h, SUM(b.doubles) AS doubles,\n"
    "         SUM(b.triples) AS triples, SUM(b.hr) AS hr, SUM(b.rbi) AS rbi, SUM(b.bb) AS bb, SUM(b.so) AS so,\n"
    "         SUM(b.hbp) AS hbp, SUM(b.sb) AS sb, SUM(b.cs) AS cs, SUM(b.sf) AS sf, 0 AS p_g, 0 AS p_gs,\n"
    "         0 AS p_w, 0 AS p_l, 0 AS p_sv, 0 AS p_outs, 0 AS p_h, 0 AS p_r, 0 AS p_er, 0 AS p_bb,\n"
    "         0 AS p_so, 0 AS p_hr, 0 AS p_hbp, 0 AS p_def\n"
    "  FROM batting_lines b CROSS JOIN games g ON g.id = b.game_id\n"
    "  WHERE b.game_id BETWEEN ?2 AND ?3 AND g.year = ?1\n"
    "  GROUP BY g.year, b.player_id, b.program_id\n"
    "  UNION ALL\n"
    "  SELECT g.year, l.player_id, l.program_id, COUNT(*), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,\n"
    "         SUM(1), SUM(l.seq = 0), SUM(l.decision IS 'W'), SUM(l.decision IS 'L'), SUM(l.decision IS 'S'),\n"
    "         SUM(l.outs), SUM(l.h), SUM(l.r), SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr), SUM(l.hbp), SUM(l.def)\n"
    "  FROM pitching_lines l CROSS JOIN games g ON g.id = l.game_id\n"
    "  WHERE l.game_id BETWEEN ?2 AND ?3 AND g.year = ?1\n"
    "  GROUP BY g.year, l.player_id, l.program_id\n"
    ")\n"
    "GROUP BY year, player_id, program_id",
    "INSERT INTO player_position_totals\n"
    "SELECT g.year, b.player_id, b.program_id, b.position, COUNT(*), COUNT(*), SUM(b.pa), SUM(b.fo), SUM(b.po),\n"
    "       SUM(b.a), SUM(b.e), SUM(b.oaa), SUM(b.fld), SUM(b.rng), SUM(b.arm), SUM(b.frm)\n"
    "FROM batting_lines b CROSS JOIN games g ON g.id = b.game_id\n"
    "  WHERE b.game_id BETWEEN ?2 AND ?3 AND g.year = ?1 AND b.position != ''\n"
    "GROUP BY g.year, b.player_id, b.program_id, b.position",
};

// The triggers that keep the line totals row by row as lines are removed or stored, set
// aside while the prune empties the line tables and stores back the lines it keeps: the
// year's totals are then summed once from what is left, and the triggers are put back as
// the schema made them, in the order it made them.
class LineTriggersAside {
 public:
  explicit LineTriggersAside(SQLite::Database& db) : db_(db) {
    std::vector<std::string> names;
    {
      SQLite::Statement q(db,
                          "SELECT name, sql FROM sqlite_schema WHERE type = 'trigger'\n"
                          "AND tbl_name IN ('batting_lines', 'pitching_lines')\n"
                          "AND (sql LIKE '%AFTER DELETE ON%' OR sql LIKE '%AFTER INSERT ON%')\n"
                          "ORDER BY rowid");
      while (q.executeStep()) {
        names.push_back(column_text(q, 0));
        creates_.push_back(column_text(q, 1));
      }
    }
    for (const std::string& name : names) db.exec("DROP TRIGGER \"" + name + "\"");
  }

  // The year's totals summed again, the triggers back; `ids` the range of the year's game ids.
  void restore(std::int64_t year, std::pair<std::int64_t, std::int64_t> ids) {
    if (creates_.empty()) return;
    for (const char* table : kTotalsTables) {
      SQLite::Statement clear(db_, std::string("DELETE FROM ") + table + " WHERE year = ?1");
      clear.bind(1, year);
      clear.exec();
    }
    for (const char* sql : kSumYear) {
      SQLite::Statement sum(db_, sql);
      sum.bind(1, year);
      sum.bind(2, ids.first);
      sum.bind(3, ids.second);
      sum.exec();
    }
    for (const std::string& create : creates_) db_.exec(create);
    creates_.clear();
  }

 private:
  SQLite::Database& db_;
  std::vector<std::string> creates_;
};

// A savepoint, inside the caller's transaction or on its own: left without release(), the
// work since it is undone, so a prune that throws takes the triggers' drop back with it.
class Savepoint {
 public:
  explicit Savepoint(SQLite::Database& db) : db_(db) { db.exec("SAVEPOINT prune_box_lines"); }
  ~Savepoint() {
    if (released_) return;
    try {
      db_.exec("ROLLBACK TO prune_box_lines");
      db_.exec("RELEASE prune_box_lines");
    } catch (...) {  // the caller's error is the one that counts
    }
  }
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  void release() {
    db_.exec("RELEASE prune_box_lines");
    released_ = true;
  }

 private:
  SQLite::Database& db_;
  bool released_ = false;
};

// The lowest and highest id of the year's games, or an empty range.
std::pair<std::int64_t, std::int64_t> game_ids_of_year(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(db, "SELECT MIN(id), MAX(id) FROM games WHERE year = ?1");
  q.bind(1, year);
  q.executeStep();
  if (q.isColumnNull(0)) return {1, 0};
  return {column_i64(q, 0), column_i64(q, 1)};
}

// The lines of one table but those of the year's games without the kept program, set
// aside, the table emptied at once and the kept lines stored back in key order: the
// year's lines are most of the table, and SQLite empties a table without removal triggers
// or key checks page by page where it removes rows one by one. The lines outside the
// year's range of game ids are kept without being read one by one; inside it, those of
// the games kept (every line's game is stored: the schema's key). The lines come back as
// they were, value for value.
void keep_only_lines(SQLite::Database& db, const std::string& table, std::int64_t year,
                     std::optional<std::int64_t> kept_program, std::pair<std::int64_t, std::int64_t> ids) {
  db.exec("CREATE TEMP TABLE kept_box_lines AS SELECT * FROM main." + table + " WHERE 0");
  for (const std::string& sql :
       {"INSERT INTO temp.kept_box_lines SELECT * FROM main." + table + " WHERE game_id < ?1",
        "INSERT INTO temp.kept_box_lines SELECT * FROM main." + table + " WHERE game_id > ?2",
        "INSERT INTO temp.kept_box_lines SELECT b.* FROM games g CROSS JOIN main." + table +
            " b ON b.game_id = g.id\n"
            "WHERE g.id BETWEEN ?1 AND ?2 AND NOT (g.year = ?3 AND g.home_id IS NOT ?4 AND g.away_id IS NOT ?4)"}) {
    // ?1 and ?2 the range, ?3 the year, ?4 the kept program; each text uses the first few.
    SQLite::Statement keep(db, sql);
    const int parameters = keep.getBindParameterCount();
    keep.bind(1, ids.first);
    if (parameters >= 2) keep.bind(2, ids.second);
    if (parameters >= 3) keep.bind(3, year);
    if (parameters >= 4 && kept_program) keep.bind(4, *kept_program);
    keep.exec();
  }
  db.exec("DELETE FROM main." + table);
  db.exec("INSERT INTO main." + table + " SELECT * FROM temp.kept_box_lines ORDER BY game_id, player_id");
  db.exec("DROP TABLE temp.kept_box_lines");
}

}  // namespace

// The season close has rolled the year up into player_seasons and player_fielding, so other
// programs' lines are no longer the only record of their players' seasons. A year closed by
// a build without the roll-up has no such rows, and keeps its lines. No team id equals NULL:
// without a kept program every line of the year goes.
void prune_old_box_lines(SQLite::Database& db, std::int64_t year,
                         std::optional<std::int64_t> kept_program) {
  if (!season_archived(db, year)) return;
  Savepoint savepoint(db);
  LineTriggersAside triggers(db);
  const auto ids = game_ids_of_year(db, year);
  for (const char* table : {"batting_lines", "pitching_lines"}) keep_only_lines(db, table, year, kept_program, ids);
  triggers.restore(year, ids);
  savepoint.release();
}

void depart_seniors(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(
      db, "UPDATE players SET status = 'departed' WHERE status = 'rostered' AND hs_class <= ?1");
  q.bind(1, year - 4);
  q.exec();
}

}  // namespace hm::app
