#include "app/season/run_line_totals.hpp"

#include <array>
#include <string_view>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

namespace {

constexpr std::array<std::string_view, 15> kTriggers = {
    "batting_line_totals_insert",    "batting_line_totals_delete",    "batting_line_totals_update",
    "pitching_line_totals_insert",   "pitching_line_totals_delete",   "pitching_line_totals_update",
    "player_batting_totals_insert",  "player_batting_totals_delete",  "player_batting_totals_update",
    "player_pitching_totals_insert", "player_pitching_totals_delete", "player_pitching_totals_update",
    "player_position_totals_insert", "player_position_totals_delete", "player_position_totals_update",
};

// The run's lines added into each kept table, as the triggers would have added them one by
// one: every line of a run game is new, so its games count as distinct games.
constexpr std::array<const char*, 5> kAddRun = {
    // team
    "INSERT INTO team_line_totals (year, program_id, lines, games, ab, h, doubles, triples, hr, bb, "
    "hbp, sf, sb, r, po, a, e, outs, p_h, p_r, p_er, p_bb, p_so, p_hr) SELECT * FROM (SELECT year, "
    "program_id, SUM(lines), SUM(games), SUM(ab), SUM(h), SUM(doubles), SUM(triples), SUM(hr), "
    "SUM(bb), SUM(hbp), SUM(sf), SUM(sb), SUM(r), SUM(po), SUM(a), SUM(e), SUM(outs), SUM(p_h), "
    "SUM(p_r), SUM(p_er), SUM(p_bb), SUM(p_so), SUM(p_hr) FROM (SELECT g.year, b.program_id, COUNT(*)"
    " AS lines, COUNT(DISTINCT b.game_id) AS games, SUM(b.ab) AS ab, SUM(b.h) AS h, SUM(b.doubles) AS"
    " doubles, SUM(b.triples) AS triples, SUM(b.hr) AS hr, SUM(b.bb) AS bb, SUM(b.hbp) AS hbp, "
    "SUM(b.sf) AS sf, SUM(b.sb) AS sb, SUM(b.r) AS r, SUM(b.po) AS po, SUM(b.a) AS a, SUM(b.e) AS e, "
    "0 AS outs, 0 AS p_h, 0 AS p_r, 0 AS p_er, 0 AS p_bb, 0 AS p_so, 0 AS p_hr FROM batting_lines b "
    "JOIN games g ON g.id = b.game_id WHERE g.id IN (SELECT id FROM temp.run_games) GROUP BY g.year, "
    "b.program_id UNION ALL SELECT g.year, l.program_id, COUNT(*), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
    "0, 0, 0, SUM(l.outs), SUM(l.h), SUM(l.r), SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr) FROM "
    "pitching_lines l JOIN games g ON g.id = l.game_id WHERE g.id IN (SELECT id FROM temp.run_games) "
    "GROUP BY g.year, l.program_id) GROUP BY year, program_id) WHERE true ON CONFLICT (year, "
    "program_id) DO UPDATE SET lines = lines + excluded.lines, games = games + excluded.games, ab = "
    "ab + excluded.ab, h = h + excluded.h, doubles = doubles + excluded.doubles, triples = triples + "
    "excluded.triples, hr = hr + excluded.hr, bb = bb + excluded.bb, hbp = hbp + excluded.hbp, sf = "
    "sf + excluded.sf, sb = sb + excluded.sb, r = r + excluded.r, po = po + excluded.po, a = a + "
    "excluded.a, e = e + excluded.e, outs = outs + excluded.outs, p_h = p_h + excluded.p_h, p_r = p_r"
    " + excluded.p_r, p_er = p_er + excluded.p_er, p_bb = p_bb + excluded.p_bb, p_so = p_so + "
    "excluded.p_so, p_hr = p_hr + excluded.p_hr",
    // league batting
    "INSERT INTO league_batting_totals (year, position, lines, pa, ab, h, doubles, triples, hr, bb, "
    "hbp, sb, cs, fo, oaa, fld, rng, arm, frm) SELECT * FROM (SELECT g.year, b.position, COUNT(*), "
    "SUM(b.pa), SUM(b.ab), SUM(b.h), SUM(b.doubles), SUM(b.triples), SUM(b.hr), SUM(b.bb), "
    "SUM(b.hbp), SUM(b.sb), SUM(b.cs), SUM(b.fo), SUM(b.oaa), SUM(b.fld), SUM(b.rng), SUM(b.arm), "
    "SUM(b.frm) FROM batting_lines b JOIN games g ON g.id = b.game_id WHERE g.id IN (SELECT id FROM "
    "temp.run_games) GROUP BY g.year, b.position) WHERE true ON CONFLICT (year, position) DO UPDATE "
    "SET lines = lines + excluded.lines, pa = pa + excluded.pa, ab = ab + excluded.ab, h = h + "
    "excluded.h, doubles = doubles + excluded.doubles, triples = triples + excluded.triples, hr = hr "
    "+ excluded.hr, bb = bb + excluded.bb, hbp = hbp + excluded.hbp, sb = sb + excluded.sb, cs = cs +"
    " excluded.cs, fo = fo + excluded.fo, oaa = oaa + excluded.oaa, fld = fld + excluded.fld, rng = "
    "rng + excluded.rng, arm = arm + excluded.arm, frm = frm + excluded.frm",
    // league pitching
    "INSERT INTO league_pitching_totals (year, lines, starts, outs, r, er, hr, bb, hbp, so, def) "
    "SELECT * FROM (SELECT g.year, COUNT(*), SUM(l.seq = 0), SUM(l.outs), SUM(l.r), SUM(l.er), "
    "SUM(l.hr), SUM(l.bb), SUM(l.hbp), SUM(l.so), SUM(l.def) FROM pitching_lines l JOIN games g ON "
    "g.id = l.game_id WHERE g.id IN (SELECT id FROM temp.run_games) GROUP BY g.year) WHERE true ON "
    "CONFLICT (year) DO UPDATE SET lines = lines + excluded.lines, starts = starts + excluded.starts,"
    " outs = outs + excluded.outs, r = r + excluded.r, er = er + excluded.er, hr = hr + excluded.hr, "
    "bb = bb + excluded.bb, hbp = hbp + excluded.hbp, so = so + excluded.so, def = def + excluded.def",
    // player
    "INSERT INTO player_line_totals (year, player_id, program_id, lines, b_g, pa, ab, r, h, doubles, "
    "triples, hr, rbi, bb, so, hbp, sb, cs, sf, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, "
    "p_bb, p_so, p_hr, p_hbp, p_def) SELECT * FROM (SELECT year, player_id, program_id, SUM(lines), "
    "SUM(b_g), SUM(pa), SUM(ab), SUM(r), SUM(h), SUM(doubles), SUM(triples), SUM(hr), SUM(rbi), "
    "SUM(bb), SUM(so), SUM(hbp), SUM(sb), SUM(cs), SUM(sf), SUM(p_g), SUM(p_gs), SUM(p_w), SUM(p_l), "
    "SUM(p_sv), SUM(p_outs), SUM(p_h), SUM(p_r), SUM(p_er), SUM(p_bb), SUM(p_so), SUM(p_hr), "
    "SUM(p_hbp), SUM(p_def) FROM (SELECT g.year, b.player_id, b.program_id, COUNT(*) AS lines, "
    "COUNT(*) AS b_g, SUM(b.pa) AS pa, SUM(b.ab) AS ab, SUM(b.r) AS r, SUM(b.h) AS h, SUM(b.doubles) "
    "AS doubles, SUM(b.triples) AS triples, SUM(b.hr) AS hr, SUM(b.rbi) AS rbi, SUM(b.bb) AS bb, "
    "SUM(b.so) AS so, SUM(b.hbp) AS hbp, SUM(b.sb) AS sb, SUM(b.cs) AS cs, SUM(b.sf) AS sf, 0 AS p_g,"
    " 0 AS p_gs, 0 AS p_w, 0 AS p_l, 0 AS p_sv, 0 AS p_outs, 0 AS p_h, 0 AS p_r, 0 AS p_er, 0 AS "
    "p_bb, 0 AS p_so, 0 AS p_hr, 0 AS p_hbp, 0 AS p_def FROM batting_lines b JOIN games g ON g.id = "
    "b.game_id WHERE g.id IN (SELECT id FROM temp.run_games) GROUP BY g.year, b.player_id, "
    "b.program_id UNION ALL SELECT g.year, l.player_id, l.program_id, COUNT(*), 0, 0, 0, 0, 0, 0, 0, "
    "0, 0, 0, 0, 0, 0, 0, 0, COUNT(*), SUM(l.seq = 0), SUM(l.decision IS 'W'), SUM(l.decision IS "
    "'L'), SUM(l.decision IS 'S'), SUM(l.outs), SUM(l.h), SUM(l.r), SUM(l.er), SUM(l.bb), SUM(l.so), "
    "SUM(l.hr), SUM(l.hbp), SUM(l.def) FROM pitching_lines l JOIN games g ON g.id = l.game_id WHERE "
    "g.id IN (SELECT id FROM temp.run_games) GROUP BY g.year, l.player_id, l.program_id) GROUP BY "
    "year, player_id, program_id) WHERE true ON CONFLICT (year, player_id, program_id) DO UPDATE SET "
    "lines = lines + excluded.lines, b_g = b_g + excluded.b_g, pa = pa + excluded.pa, ab = ab + "
    "excluded.ab, r = r + excluded.r, h = h + excluded.h, doubles = doubles + excluded.doubles, "
    "triples = triples + excluded.triples, hr = hr + excluded.hr, rbi = rbi + excluded.rbi, bb = bb +"
    " excluded.bb, so = so + excluded.so, hbp = hbp + excluded.hbp, sb = sb + excluded.sb, cs = cs + "
    "excluded.cs, sf = sf + excluded.sf, p_g = p_g + excluded.p_g, p_gs = p_gs + excluded.p_gs, p_w ="
    " p_w + excluded.p_w, p_l = p_l + excluded.p_l, p_sv = p_sv + excluded.p_sv, p_outs = p_outs + "
    "excluded.p_outs, p_h = p_h + excluded.p_h, p_r = p_r + excluded.p_r, p_er = p_er + "
    "excluded.p_er, p_bb = p_bb + excluded.p_bb, p_so = p_so + excluded.p_so, p_hr = p_hr + "
    "excluded.p_hr, p_hbp = p_hbp + excluded.p_hbp, p_def = p_def + excluded.p_def",
    // position
    "INSERT INTO player_position_totals (year, player_id, program_id, position, lines, g, pa, fo, po,"
    " a, e, oaa, fld, rng, arm, frm) SELECT * FROM (SELECT g.year, b.player_id, b.program_id, "
    "b.position, COUNT(*), COUNT(*), SUM(b.pa), SUM(b.fo), SUM(b.po), SUM(b.a), SUM(b.e), SUM(b.oaa),"
    " SUM(b.fld), SUM(b.rng), SUM(b.arm), SUM(b.frm) FROM batting_lines b JOIN games g ON g.id = "
    "b.game_id WHERE g.id IN (SELECT id FROM temp.run_games) AND b.position != '' GROUP BY g.year, "
    "b.player_id, b.program_id, b.position) WHERE true ON CONFLICT (year, player_id, program_id, "
    "position) DO UPDATE SET lines = lines + excluded.lines, g = g + excluded.g, pa = pa + "
    "excluded.pa, fo = fo + excluded.fo, po = po + excluded.po, a = a + excluded.a, e = e + "
    "excluded.e, oaa = oaa + excluded.oaa, fld = fld + excluded.fld, rng = rng + excluded.rng, arm = "
    "arm + excluded.arm, frm = frm + excluded.frm",
};

}  // namespace

RunLineTotals::RunLineTotals(SQLite::Database& db, std::int64_t year) : db_(db) {
  SQLite::Statement schema(db, "SELECT sql FROM sqlite_schema WHERE type = 'trigger' AND name = ?1");
  for (std::string_view name : kTriggers) {
    schema.reset();
    schema.bind(1, std::string(name));
    if (!schema.executeStep()) continue;
    triggers_.push_back(schema.getColumn(0).getString());
    schema.reset();
    db.exec("DROP TRIGGER " + std::string(name));
  }
  if (triggers_.empty()) return;
  db.exec("DROP TABLE IF EXISTS temp.run_games");
  db.exec("CREATE TEMP TABLE run_games (id INTEGER PRIMARY KEY)");
  SQLite::Statement unplayed(db, "INSERT INTO temp.run_games SELECT id FROM games WHERE year = ?1 AND home_runs IS NULL");
  unplayed.bind(1, year);
  unplayed.exec();
  SQLite::Statement last(db, "SELECT COALESCE(MAX(id), 0) FROM games");
  last.executeStep();
  first_new_game_ = column_i64(last, 0) + 1;
}

void RunLineTotals::add_run() {
  if (triggers_.empty()) return;
  {
    SQLite::Statement added(db_, "INSERT OR IGNORE INTO temp.run_games SELECT id FROM games WHERE id >= ?1");
    added.bind(1, first_new_game_);
    added.exec();
  }
  for (const char* sql : kAddRun) db_.exec(sql);
  for (const std::string& create : triggers_) db_.exec(create);
  triggers_.clear();
  db_.exec("DROP TABLE temp.run_games");
}

}  // namespace hm::app
