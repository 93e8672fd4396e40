// The season close's roll-up of box lines into player seasons and fielding seasons, and the
// choice of the year's awards.
#include "app/profile/season_stats_steps.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/profile/award_backfill_steps.hpp"
#include "app/profile/award_candidates.hpp"
#include "app/profile/award_store.hpp"
#include "engine/stats/award_selection.hpp"

namespace hm::app {

namespace {

// Plain inserts: a year rolled up once already fails on the primary key.
constexpr const char* kBattingSeasons =
    "INSERT INTO player_seasons (player_id, year, program_id, g, pa, ab, r, h, doubles, "
    "triples, hr, rbi, bb, so, hbp, sb, cs, sf) "
    "SELECT b.player_id, ?1, b.program_id, COUNT(*), SUM(b.pa), SUM(b.ab), SUM(b.r), SUM(b.h), "
    "SUM(b.doubles), SUM(b.triples), SUM(b.hr), SUM(b.rbi), SUM(b.bb), SUM(b.so), SUM(b.hbp), "
    "SUM(b.sb), SUM(b.cs), SUM(b.sf) FROM batting_lines b JOIN games g ON g.id = b.game_id "
    "WHERE g.year = ?1 GROUP BY b.player_id, b.program_id";

// A player who also batted for the program keeps his batting columns.
constexpr const char* kPitchingSeasons =
    "INSERT INTO player_seasons (player_id, year, program_id, p_g, p_gs, p_w, p_l, p_sv, "
    "p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def) "
    "SELECT l.player_id, ?1, l.program_id, COUNT(*), SUM(l.seq = 0), SUM(l.decision IS 'W'), "
    "SUM(l.decision IS 'L'), SUM(l.decision IS 'S'), SUM(l.outs), SUM(l.h), SUM(l.r), "
    "SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr), SUM(l.hbp), SUM(l.def) "
    "FROM pitching_lines l JOIN games g ON g.id = l.game_id WHERE g.year = ?1 "
    "GROUP BY l.player_id, l.program_id "
    "ON CONFLICT (player_id, year, program_id) DO UPDATE SET p_g = excluded.p_g, "
    "p_gs = excluded.p_gs, p_w = excluded.p_w, p_l = excluded.p_l, p_sv = excluded.p_sv, "
    "p_outs = excluded.p_outs, p_h = excluded.p_h, p_r = excluded.p_r, p_er = excluded.p_er, "
    "p_bb = excluded.p_bb, p_so = excluded.p_so, p_hr = excluded.p_hr, "
    "p_hbp = excluded.p_hbp, p_def = excluded.p_def";

// Every position a line was played at, DH included; pinch hitters and runners have none.
constexpr const char* kFieldingSeasons =
    "INSERT INTO player_fielding (player_id, year, program_id, position, g, pa, outs, po, a, e, "
    "oaa, fld, rng, arm, frm) "
    "SELECT b.player_id, ?1, b.program_id, b.position, COUNT(*), SUM(b.pa), SUM(b.fo), "
    "SUM(b.po), SUM(b.a), SUM(b.e), SUM(b.oaa), SUM(b.fld), SUM(b.rng), SUM(b.arm), SUM(b.frm) "
    "FROM batting_lines b JOIN games g ON g.id = b.game_id "
    "WHERE g.year = ?1 AND b.position != '' GROUP BY b.player_id, b.program_id, b.position";

void run_for_year(SQLite::Database& db, const char* sql, std::int64_t year) {
  SQLite::Statement st(db, sql);
  st.bind(1, year);
  st.exec();
}

}  // namespace

void roll_up_player_seasons(SQLite::Database& db, std::int64_t year) {
  run_for_year(db, kBattingSeasons, year);
  run_for_year(db, kPitchingSeasons, year);
  run_for_year(db, kFieldingSeasons, year);
  league_totals_and_war(db, year);
  record_season_bests(db, year);
}

void choose_season_awards(SQLite::Database& db, std::int64_t year) {
  const std::vector<engine::AwardCandidate> candidates = load_award_candidates(db, year);
  SQLite::Statement clear(db, "DELETE FROM awards WHERE year = ?1");
  clear.bind(1, year);
  clear.exec();
  insert_awards(db, year, engine::choose_award_picks(candidates));
  choose_award_finalists(db, year, candidates);
}

}  // namespace hm::app
