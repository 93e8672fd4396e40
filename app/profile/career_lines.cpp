/*
 * Puts a player's career together from two sources: stored season rows for closed years and sums
 * over box lines for the current one. Columns are read by position, so each SELECT list and the
 * offsets given to the line readers form one contract.
 */
#include "app/profile/career_lines.hpp"

#include <map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/stats/season_lines.hpp"
#include "engine/world/class_year.hpp"

namespace hm::app {

namespace {

// Columns 3 to 17 are the batting counts and 18 to 31 the pitching ones; a column added in between
// shifts the offsets in read_career_line.
constexpr const char* kClosedSeasons =
    "SELECT s.year, s.program_id, p.school, s.g, s.pa, s.ab, s.r, s.h, s.doubles, s.triples, "
    "s.hr, s.rbi, s.bb, s.so, s.hbp, s.sb, s.cs, s.sf, s.p_g, s.p_gs, s.p_w, s.p_l, s.p_sv, "
    "s.p_outs, s.p_h, s.p_r, s.p_er, s.p_bb, s.p_so, s.p_hr, s.p_hbp, s.p_def "
    "FROM player_seasons s JOIN programs p ON p.id = s.program_id "
    "WHERE s.player_id = ?1 ORDER BY s.year";

// From column 2 on, the order is that of the closed row's batting part, with COUNT(*) giving the
// games, so the same reader serves both.
constexpr const char* kLiveBatting =
    "SELECT b.program_id, p.school, COUNT(*), SUM(b.pa), SUM(b.ab), SUM(b.r), SUM(b.h), "
    "SUM(b.doubles), SUM(b.triples), SUM(b.hr), SUM(b.rbi), SUM(b.bb), SUM(b.so), SUM(b.hbp), "
    "SUM(b.sb), SUM(b.cs), SUM(b.sf) FROM batting_lines b JOIN games g ON g.id = b.game_id "
    "JOIN programs p ON p.id = b.program_id WHERE b.player_id = ?1 AND g.year = ?2 "
    "GROUP BY b.program_id";

// A comparison yields 1 or 0, so SUM counts the matches. IS keeps a NULL decision at 0: a pitcher
// with no decisions sums to 0 wins, where = would make the sum NULL.
constexpr const char* kLivePitching =
    "SELECT l.program_id, p.school, COUNT(*), SUM(l.seq = 0), SUM(l.decision IS 'W'), "
    "SUM(l.decision IS 'L'), SUM(l.decision IS 'S'), SUM(l.outs), SUM(l.h), SUM(l.r), "
    "SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr), SUM(l.hbp), SUM(l.def) FROM pitching_lines l "
    "JOIN games g ON g.id = l.game_id JOIN programs p ON p.id = l.program_id "
    "WHERE l.player_id = ?1 AND g.year = ?2 GROUP BY l.program_id";

// The live line of the row's program, made on its first row.
CareerLine& live_line(std::map<std::int64_t, CareerLine>& live, SQLite::Statement& row,
                      std::int64_t year, std::int64_t hs_class) {
  const std::int64_t program_id = column_i64(row, 0);
  // When the batting pass has already made the program's line, the pitching pass gets that same
  // line and its batting part stays.
  auto [it, made] = live.try_emplace(program_id);
  if (made) {
    it->second.year = year;
    it->second.program_id = program_id;
    it->second.school = column_text(row, 1);
    it->second.class_text = engine::season_class_text(hs_class, year);
  }
  return it->second;
}

}  // namespace

CareerLine read_career_line(SQLite::Statement& row, std::int64_t hs_class) {
  CareerLine line;
  line.year = column_i64(row, 0);
  line.program_id = column_i64(row, 1);
  line.school = column_text(row, 2);
  // The class is worked out for the row's own year, not the current one.
  line.class_text = engine::season_class_text(hs_class, line.year);
  line.batting = read_batting_line(row, 3);
  line.pitching = read_pitching_line(row, 18);
  return line;
}

std::vector<CareerLine> load_career_lines(SQLite::Database& db, std::int64_t player_id,
                                          std::int64_t current_year, std::int64_t hs_class) {
  std::vector<CareerLine> lines;
  SQLite::Statement closed(db, kClosedSeasons);
  closed.bind(1, player_id);
  bool current_closed = false;
  while (closed.executeStep()) {
    lines.push_back(read_career_line(closed, hs_class));
    current_closed = current_closed || lines.back().year == current_year;
  }
  // A stored row for the current year already holds that season, and adding the box lines would
  // list it twice.
  if (current_closed) return lines;

  std::map<std::int64_t, CareerLine> live;
  SQLite::Statement batting(db, kLiveBatting);
  batting.bind(1, player_id);
  batting.bind(2, current_year);
  while (batting.executeStep()) {
    live_line(live, batting, current_year, hs_class).batting = read_batting_line(batting, 2);
  }
  SQLite::Statement pitching(db, kLivePitching);
  pitching.bind(1, player_id);
  pitching.bind(2, current_year);
  while (pitching.executeStep()) {
    live_line(live, pitching, current_year, hs_class).pitching = read_pitching_line(pitching, 2);
  }
  // The map is ordered by program id, which gives the live lines their order after the closed
  // ones.
  for (auto& [program_id, line] : live) lines.push_back(std::move(line));
  return lines;
}

}  // namespace hm::app
