// The season close's roll-up of the year's box lines into one player_seasons row per
// player and program and one player_fielding row per position he played there. Every
// stage counts alike. The sums are the year's kept line totals (player_line_totals and
// player_position_totals, kept as the lines are stored), so the close reads a row per
// player instead of every line of the season. Rows go in by player, then program (and
// position), batting rows first, then the fielding rows, then the pitching columns.
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/profile/award_backfill_steps.hpp"
#include "app/profile/season_stats_steps.hpp"

namespace hm::app {

namespace {

// A plain insert: a year rolled up once already fails on the primary key.
constexpr const char* kInsertBatting =
    "INSERT INTO player_seasons (player_id, year, program_id, g, pa, ab, r, h, doubles, triples, hr, "
    "rbi, bb, so, hbp, sb, cs, sf) SELECT player_id, year, program_id, b_g, pa, ab, r, h, doubles, "
    "triples, hr, rbi, bb, so, hbp, sb, cs, sf FROM player_line_totals WHERE year = ?1 AND b_g > 0 "
    "ORDER BY player_id, program_id";

// Every position a line was played at, DH included; pinch hitters and runners have none.
constexpr const char* kInsertFielding =
    "INSERT INTO player_fielding (player_id, year, program_id, position, g, pa, outs, po, a, e, oaa, "
    "fld, rng, arm, frm) SELECT player_id, year, program_id, position, g, pa, fo, po, a, e, oaa, fld, "
    "rng, arm, frm FROM player_position_totals WHERE year = ?1 ORDER BY player_id, program_id, position";

// A player who also batted for the program keeps his batting columns.
constexpr const char* kUpsertPitching =
    "INSERT INTO player_seasons (player_id, year, program_id, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, "
    "p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def) SELECT player_id, year, program_id, p_g, p_gs, p_w, "
    "p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def FROM player_line_totals WHERE "
    "year = ?1 AND p_g > 0 ORDER BY player_id, program_id "
    "ON CONFLICT (player_id, year, program_id) DO UPDATE SET p_g = excluded.p_g, "
    "p_gs = excluded.p_gs, p_w = excluded.p_w, p_l = excluded.p_l, p_sv = excluded.p_sv, "
    "p_outs = excluded.p_outs, p_h = excluded.p_h, p_r = excluded.p_r, p_er = excluded.p_er, "
    "p_bb = excluded.p_bb, p_so = excluded.p_so, p_hr = excluded.p_hr, "
    "p_hbp = excluded.p_hbp, p_def = excluded.p_def";

void run_for_year(SQLite::Database& db, const char* sql, std::int64_t year) {
  SQLite::Statement st(db, sql);
  st.bind(1, year);
  st.exec();
}

}  // namespace

FieldingLineMap roll_up_player_seasons(SQLite::Database& db, std::int64_t year) {
  run_for_year(db, kInsertBatting, year);
  run_for_year(db, kInsertFielding, year);
  run_for_year(db, kUpsertPitching, year);
  FieldingLineMap fielding = league_totals_and_war(db, year);
  record_season_bests(db, year);
  return fielding;
}

}  // namespace hm::app
