/*
 * Reads players' season lines from player_seasons and, for the running year, from
 * player_line_totals, giving both as SeasonWar records. Stored seasons stream through visit_stored
 * to a callback, and load_stored_season_war collects them into a vector. load_season_war appends
 * the live lines only while the current year has no season rows, so that a season is not given
 * from both tables. The readers take counts by column offset, so each SELECT list and the field
 * tables must change together.
 */
#include "app/stats/season_lines.hpp"

#include <functional>
#include <map>
#include <string>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/raw_rows.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/stat_columns.hpp"

namespace hm::app {

namespace {

using season_columns::u32;

// Columns 0 to 2 identify the season, 3 to 17 are batting counts, 18 to 30 pitching counts, 31 is
// p_def and 32 to 35 hold the stored value. visit_stored uses these numbers directly.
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
// Must keep the same column list as kLiveLines, since both are read with offsets 2 and 17.
constexpr const char* kLiveLinesOfProgram =
    "SELECT player_id, program_id, b_g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, "
    "sf, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def "
    "FROM player_line_totals WHERE year = ?1 AND program_id = ?2 ORDER BY player_id, program_id";

}  // namespace

// Reads 15 columns in a row starting at first; for the live queries that is 2 to 16.
engine::BattingLine read_batting_line(SQLite::Statement& row, int first) {
  engine::BattingLine b;
  std::uint32_t* counts[] = {&b.g,  &b.pa, &b.ab, &b.r,  &b.h,   &b.doubles, &b.triples, &b.hr,
                             &b.rbi, &b.bb, &b.so, &b.hbp, &b.sb, &b.cs,     &b.sf};
  for (int i = 0; i < 15; ++i) *counts[i] = u32(row, first + i);
  return b;
}

// Takes 14 columns: 13 counts, then def in thousandths. With first = 17 the counts are columns 17
// to 29 and def is column 30. Unlike the batting counts, these go through the or-zero readers.
engine::PitchingLine read_pitching_line(SQLite::Statement& row, int first) {
  engine::PitchingLine p;
  std::uint32_t* counts[] = {&p.g,  &p.gs, &p.w,  &p.l,  &p.sv, &p.outs, &p.h,
                             &p.r,  &p.er, &p.bb, &p.so, &p.hr, &p.hbp};
  for (int i = 0; i < 13; ++i) *counts[i] = u32_or_zero(row, first + i);
  p.def = thousandths_or_zero(row, first + 13);
  return p;
}

// The war column alone decides whether a value exists. When it is NULL the other three are
// ignored; when it is set, a NULL among them counts as 0.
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

// Does the work of the two readers above for a raw row and must keep their field order. With first
// = 3, batting takes columns 3 to 17, pitching 18 to 30 and def 31. It overwrites each field it
// covers, which lets the caller reuse one record.
void read_raw_counts(RawRows& row, int first, engine::SeasonWar& s) {
  std::uint32_t* batting[] = {&s.batting.g,  &s.batting.pa, &s.batting.ab,  &s.batting.r,
                              &s.batting.h,  &s.batting.doubles, &s.batting.triples, &s.batting.hr,
                              &s.batting.rbi, &s.batting.bb, &s.batting.so, &s.batting.hbp,
                              &s.batting.sb, &s.batting.cs, &s.batting.sf};
  for (int i = 0; i < 15; ++i) *batting[i] = row.u32(first + i);
  std::uint32_t* pitching[] = {&s.pitching.g,  &s.pitching.gs, &s.pitching.w,  &s.pitching.l,
                               &s.pitching.sv, &s.pitching.outs, &s.pitching.h, &s.pitching.r,
                               &s.pitching.er, &s.pitching.bb, &s.pitching.so, &s.pitching.hr,
                               &s.pitching.hbp};
  for (int i = 0; i < 13; ++i) *pitching[i] = row.u32_or_zero(first + 15 + i);
  s.pitching.def = engine::from_thousandths(row.i64_or_zero(first + 28));
}

namespace {

// Each row of a kStoredColumns read as a season with its stored value, if any.
void visit_stored(RawRows& stored, const std::function<void(const engine::SeasonWar&)>& visit) {
  // One record serves all rows, so a visitor that wants to keep a season must copy it before
  // returning.
  engine::SeasonWar s;
  while (stored.step()) {
    s.player_id = stored.i64(0);
    s.program_id = stored.i64(1);
    s.year = stored.i64(2);
    read_raw_counts(stored, 3, s);
    // Without this, a season with a NULL war would keep the value of the row before it.
    s.value.reset();
    if (const std::optional<std::int64_t> war = stored.optional_i64(32)) {
      engine::PlayerValue v;
      v.war = engine::from_thousandths(*war);
      v.fielding_runs = engine::from_thousandths(stored.i64_or_zero(33));
      v.arm_runs = engine::from_thousandths(stored.i64_or_zero(34));
      v.framing_runs = engine::from_thousandths(stored.i64_or_zero(35));
      s.value = v;
    }
    visit(s);
  }
}

}  // namespace

// Every stored season is read raw: the wrapper's object per column read costs more than
// SQLite's own work, 36 columns a row.
void for_each_stored_season(SQLite::Database& db, std::optional<std::int64_t> year,
                            const std::function<void(const engine::SeasonWar&)>& visit) {
  // The placeholder exists only when a year is given, and so does the bind below. There is no
  // ORDER BY, so visitors must not count on an order.
  const std::string sql = year ? std::string(kStoredColumns) + " WHERE year = ?1" : std::string(kStoredColumns);
  RawRows stored(db, sql.c_str());
  if (year) stored.bind(1, *year);
  visit_stored(stored, visit);
}

// The range includes first and excludes end: 100 and 200 visit players 100 to 199, so adjoining
// ranges do not overlap. The sort keeps a player's seasons together, by year and then program.
void for_each_stored_season_of_players(SQLite::Database& db, std::int64_t first, std::int64_t end,
                                       const std::function<void(const engine::SeasonWar&)>& visit) {
  const std::string sql =
      std::string(kStoredColumns) + " WHERE player_id >= ?1 AND player_id < ?2 ORDER BY player_id, year, program_id";
  RawRows stored(db, sql.c_str());
  stored.bind(1, first);
  stored.bind(2, end);
  visit_stored(stored, visit);
}

std::size_t count_stored_seasons(SQLite::Database& db) {
  SQLite::Statement count(db, "SELECT COUNT(*) FROM player_seasons");
  return count.executeStep() ? static_cast<std::size_t>(column_i64(count, 0)) : 0;
}

std::vector<engine::SeasonWar> load_stored_season_war(SQLite::Database& db, std::optional<std::int64_t> year) {
  std::vector<engine::SeasonWar> out;
  // Counts first so that the vector is allocated once and does not regrow while large records are
  // copied into it.
  if (year) {
    SQLite::Statement count(db, "SELECT COUNT(*) FROM player_seasons WHERE year = ?1");
    count.bind(1, *year);
    if (count.executeStep()) out.reserve(static_cast<std::size_t>(column_i64(count, 0)));
  } else {
    out.reserve(count_stored_seasons(db));
  }
  for_each_stored_season(db, year, [&](const engine::SeasonWar& s) { out.push_back(s); });
  return out;
}

std::vector<engine::SeasonWar> load_season_war(SQLite::Database& db, std::optional<std::int64_t> year,
                                               std::int64_t current_year) {
  std::vector<engine::SeasonWar> out = load_stored_season_war(db, year);
  // Live lines are wanted only if the request covers the current year and that year is not
  // archived. With current year 2031, asking for 2030 returns stored seasons alone, while asking
  // for no year adds the live lines of 2031 after them.
  if ((year && *year != current_year) || season_archived(db, current_year)) return out;

  SQLite::Statement live(db, kLiveLines);
  live.bind(1, current_year);
  while (live.executeStep()) {
    // The values follow the member order of SeasonWar. Live lines carry no stored value, hence the
    // empty last member.
    out.push_back({column_i64(live, 0), column_i64(live, 1), current_year, read_batting_line(live, 2),
                   read_pitching_line(live, 17), std::nullopt});
  }
  return out;
}

// Reads the live table without asking whether the year is archived, so that decision stays with
// the caller. A program without lines gives an empty vector.
std::vector<engine::SeasonWar> load_live_program_lines(SQLite::Database& db, std::int64_t year,
                                                       std::int64_t program_id) {
  std::vector<engine::SeasonWar> out;
  SQLite::Statement live(db, kLiveLinesOfProgram);
  live.bind(1, year);
  live.bind(2, program_id);
  while (live.executeStep()) {
    out.push_back({column_i64(live, 0), column_i64(live, 1), year, read_batting_line(live, 2),
                   read_pitching_line(live, 17), std::nullopt});
  }
  return out;
}

}  // namespace hm::app
