#include "app/stats/season_lines.hpp"


#include <SQLiteCpp/SQLiteCpp.h>

#include "app/stats/league_totals.hpp"
#include "app/stats/stat_columns.hpp"

namespace hm::app {

namespace {

using season_columns::u32;

constexpr const char* kStoredColumns =
    "SELECT player_id, program_id, year, g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, "
    "hbp, sb, cs, sf, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, "
    "p_hbp, p_def, war, war_fld, war_arm, war_frm FROM player_seasons";

// The live year's lines by player and program, as the box-line triggers keep them:
// batting counts from column 2, pitching from column 17.
constexpr const char* kLiveLines =
    "SELECT player_id, program_id, b_g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, "
    "sf, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def "
    "FROM player_line_totals WHERE year = ?1 ORDER BY player_id, program_id";

}  // namespace

engine::BattingLine read_batting_line(SQLite::Statement& row, int first) {
  engine::BattingLine b;
  std::uint32_t* counts[] = {&b.g,  &b.pa, &b.ab, &b.r,  &b.h,   &b.doubles, &b.triples, &b.hr,
                             &b.rbi, &b.bb, &b.so, &b.hbp, &b.sb, &b.cs,     &b.sf};
  for (int i = 0; i < 15; ++i) *counts[i] = u32(row, first + i);
  return b;
}

engine::PitchingLine read_pitching_line(SQLite::Statement& row, int first) {
  engine::PitchingLine p;
  std::uint32_t* counts[] = {&p.g,  &p.gs, &p.w,  &p.l,  &p.sv, &p.outs, &p.h,
                             &p.r,  &p.er, &p.bb, &p.so, &p.hr, &p.hbp};
  for (int i = 0; i < 13; ++i) *counts[i] = u32_or_zero(row, first + i);
  p.def = thousandths_or_zero(row, first + 13);
  return p;
}

std::optional<engine::PlayerValue> read_stored_war(SQLite::Statement& row, int first) {
  const std::optional<std::int64_t> war = column_optional_i64(row, first);
  if (!war) return std::nullopt;
  engine::PlayerValue v;
  v.war = engine::from_thousandths(*war);
  v.fielding_runs = thousandths_or_zero(row, first + 1);
  v.arm_runs = thousandths_or_zero(row, first + 2);
  v.framing_runs = thousandths_or_zero(row, first + 3);
  return v;
}

std::vector<engine::SeasonWar> load_season_war(SQLite::Database& db, std::optional<std::int64_t> year,
                                               std::int64_t current_year) {
  std::vector<engine::SeasonWar> out;
  SQLite::Statement stored(db, year ? std::string(kStoredColumns) + " WHERE year = ?1"
                                    : std::string(kStoredColumns));
  if (year) stored.bind(1, *year);
  while (stored.executeStep()) {
    engine::SeasonWar& s = out.emplace_back();
    s.player_id = column_i64(stored, 0);
    s.program_id = column_i64(stored, 1);
    s.year = column_i64(stored, 2);
    s.batting = read_batting_line(stored, 3);
    s.pitching = read_pitching_line(stored, 18);
    s.value = read_stored_war(stored, 32);
  }
  if ((year && *year != current_year) || season_archived(db, current_year)) return out;

  SQLite::Statement live(db, kLiveLines);
  live.bind(1, current_year);
  while (live.executeStep()) {
    out.push_back({column_i64(live, 0), column_i64(live, 1), current_year, read_batting_line(live, 2),
                   read_pitching_line(live, 17), std::nullopt});
  }
  return out;
}

}  // namespace hm::app
