/*
 * Builds one program's player tables for a year in stages that share the same row vectors. Two
 * grouped queries first fill the batting and pitching rows with names and summed counts. The
 * league context and the program's fielding lines are then loaded once, and WAR is written into
 * the rows already there. The fielding rows come last, since they are taken from the lines of the
 * hitters found by the batting query, and are then sorted by position.
 */
#include "app/stats/team_season_lines.hpp"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/stored_texts.hpp"
#include "app/stats/fielding_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/season_lines.hpp"

namespace hm::app {

namespace {

// Over the program's own games of the year, found by its indexes: its lines are only in those.
constexpr const char* kBatting =
    "SELECT b.player_id, p.first_name, p.last_name, p.position, COUNT(*), SUM(b.pa), "
    "SUM(b.ab), SUM(b.r), SUM(b.h), SUM(b.doubles), SUM(b.triples), SUM(b.hr), SUM(b.rbi), "
    "SUM(b.bb), SUM(b.so), SUM(b.hbp), SUM(b.sb), SUM(b.cs), SUM(b.sf) FROM batting_lines b "
    "JOIN players p ON p.id = b.player_id WHERE b.game_id IN (SELECT id FROM games WHERE "
    "home_id = ?1 AND year = ?2 UNION ALL SELECT id FROM games WHERE away_id = ?1 AND "
    "year = ?2) AND b.program_id = ?1 GROUP BY b.player_id ORDER BY SUM(b.pa) DESC";

// A decision never given sums to NULL, which the line reader takes as 0.
constexpr const char* kPitching =
    "SELECT l.player_id, p.first_name, p.last_name, p.position, COUNT(*), SUM(l.seq = 0), "
    "SUM(l.decision = 'W'), SUM(l.decision = 'L'), SUM(l.decision = 'S'), SUM(l.outs), "
    "SUM(l.h), SUM(l.r), SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr), SUM(l.hbp), SUM(l.def) "
    "FROM pitching_lines l JOIN players p ON p.id = l.player_id WHERE l.game_id IN (SELECT id "
    "FROM games WHERE home_id = ?1 AND year = ?2 UNION ALL SELECT id FROM games WHERE "
    "away_id = ?1 AND year = ?2) AND l.program_id = ?1 GROUP BY l.player_id ORDER BY SUM(l.outs) DESC";

// Both queries select first and last name as columns 1 and 2, so one helper serves them; a change
// to either SELECT list must keep those places.
std::string full_name(SQLite::Statement& row) {
  return column_text(row, 1) + " " + column_text(row, 2);
}

}  // namespace

TeamSeasonLines team_season_lines(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  TeamSeasonLines out;
  SQLite::Statement batting(db, kBatting);
  batting.bind(1, program_id);
  batting.bind(2, year);
  while (batting.executeStep()) {
    HitterSeasonLine& h = out.batting.emplace_back();
    h.player_id = column_i64(batting, 0);
    h.name = full_name(batting);
    h.position = column_text(batting, 3);
    // The fifteen counts run from column 4, where COUNT(*) gives the games as one row per game, to
    // SUM(b.sf) in column 18.
    h.line = read_batting_line(batting, 4);
  }
  SQLite::Statement pitching(db, kPitching);
  pitching.bind(1, program_id);
  pitching.bind(2, year);
  while (pitching.executeStep()) {
    PitcherSeasonLine& p = out.pitching.emplace_back();
    p.player_id = column_i64(pitching, 0);
    p.name = full_name(pitching);
    p.position = column_text(pitching, 3);
    // Fourteen columns from 4 to 17. A start is an appearance with seq 0, so SUM(l.seq = 0) lands
    // in gs.
    p.line = read_pitching_line(pitching, 4);
  }

  // The year stands in for the current year: a year not closed yet is summed from its box
  // lines, whichever year the game is in.
  // Only the year's own context is needed: every line read here is of that year.
  LeagueContexts contexts;
  // A year without a league context leaves the map empty; the pitcher loop below allows for a null
  // `context`.
  if (auto c = load_league_context(db, year, year)) contexts.emplace(year, *c);
  const engine::LeagueContext* context = context_of(contexts, year);
  const FieldingLineMap fielding =
      load_fielding_lines(db, ByProgramYear{program_id, year}, year, contexts);
  // Static, because lines_of returns a reference: a player without fielding lines needs an empty
  // vector that outlives the call.
  static const std::vector<engine::FieldingLine> kNone;
  const auto lines_of = [&](std::int64_t player) -> const std::vector<engine::FieldingLine>& {
    const auto it = fielding.find(player);
    return it == fielding.end() ? kNone : it->second;
  };

  for (HitterSeasonLine& h : out.batting) {
    const engine::Position listed = stored_position(h.position);
    h.war = engine::season_war_value(context, year, program_id, listed, h.line, {},
                                     lines_of(h.player_id))
                .war;
  }
  // Only the pitching counts and the listed position go into `totals`, so a player who stands in
  // both tables gets a separate WAR in each row.
  for (PitcherSeasonLine& p : out.pitching) {
    const engine::Position listed = stored_position(p.position);
    // Without a league context the row keeps war 0 and its fip_base as read.
    if (context == nullptr) continue;
    engine::PlayerTotals totals;
    totals.pitching = engine::pitching_of(p.line);
    totals.position = listed;
    p.war = engine::player_war(*context, totals).war;
    p.line.fip_base = engine::fip_base(context, p.line.outs);
  }

  // Driven by the batting rows, so a player without a batting line in the year gets no fielding
  // row.
  for (const HitterSeasonLine& h : out.batting) {
    for (const engine::FieldingLine& line : lines_of(h.player_id)) {
      if (line.position != engine::Position::DH) out.fielding.push_back({h.player_id, h.name, line});
    }
  }
  // The stable sort leaves full ties in the order they were added, which is by plate appearances.
  // Two rows of one position with 300 and 120 outs come out 300 first; with 300 each, the hitter
  // with more plate appearances leads.
  std::stable_sort(out.fielding.begin(), out.fielding.end(),
                   [](const TeamFieldingRow& a, const TeamFieldingRow& b) {
                     if (a.line.position != b.line.position) return a.line.position < b.line.position;
                     return a.line.outs > b.line.outs;
                   });
  return out;
}

}  // namespace hm::app
