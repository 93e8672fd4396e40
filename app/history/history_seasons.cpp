/*
 * Reads closed seasons and decided conference tournaments out of the save into plain structs for
 * the history tables to group. One statement joins each season to its program, conference and
 * optional preseason rank, and read_history_season maps the result by column position. The other
 * statement keeps one deciding bracket per tournament and derives the conference id from the
 * bracket number.
 */
#include "app/history/history_seasons.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/save/row_collectors.hpp"

namespace hm::app {

namespace {

// The column order here is the contract with read_history_season, which reads positions 0 to 14.
// The preseason ranking is a LEFT JOIN so that unranked programs keep their season.
constexpr const char* kHistorySeasonsSql =
    "SELECT s.program_id, p.school, c.abbrev, c.id, s.year, s.w, s.l, s.conf_w, s.conf_l, "
    "s.conf_rank,\n"
    "s.rpi_rank, s.finish, s.prestige_before, s.prestige_after, r.rank\n"
    "FROM seasons s JOIN programs p ON p.id = s.program_id\n"
    "JOIN conferences c ON c.id = COALESCE(s.conference_id, p.conference_id)\n"
    "LEFT JOIN preseason_rankings r ON r.year = s.year AND r.program_id = s.program_id";

// Bracket numbers are the conference id × 10 plus 1 and 2 for the pods (or 1 alone for a
// single bracket) and 0 for the final between the pod winners.
constexpr const char* kTournamentChampionsSql =
    "SELECT b.year, b.number / 10, b.champion_id FROM brackets b\n"
    "WHERE b.stage = 'conference' AND b.champion_id IS NOT NULL\n"
    "AND (b.number % 10 = 0 OR NOT EXISTS (SELECT 1 FROM brackets o WHERE o.year = b.year\n"
    "AND o.stage = 'conference' AND o.number = b.number - b.number % 10 + 2))";

}  // namespace

HistorySeason read_history_season(SQLite::Statement& row) {
  using namespace season_columns;
  HistorySeason h;
  SeasonStanding& st = h.standing;
  engine::SeasonOutcome& so = h.season;
  // Values present in both the standing and the outcome are assigned together from one column, so
  // the two copies agree.
  st.program_id = so.program_id = column_i64(row, 0);
  st.school = column_text(row, 1);
  st.conference = column_text(row, 2);
  h.conference_id = column_i64(row, 3);
  so.year = i32(row, 4);
  st.w = so.w = u32(row, 5);
  st.l = so.l = u32(row, 6);
  st.conf_w = u32(row, 7);
  st.conf_l = u32(row, 8);
  so.conf_rank = u32(row, 9);
  st.rpi_rank = so.rpi_rank = optional_u32(row, 10);
  st.finish = so.finish =
      engine::parse_finish(column_text(row, 11)).value_or(engine::SeasonFinish::none);
  so.prestige_before = column_i64(row, 12);
  so.prestige_after = column_i64(row, 13);
  so.preseason_rank = optional_u32(row, 14);
  return h;
}

std::vector<HistorySeason> load_history_seasons(SQLite::Database& db) {
  SQLite::Statement query(db, kHistorySeasonsSql);
  std::vector<HistorySeason> out;
  while (query.executeStep()) out.push_back(read_history_season(query));
  return out;
}

std::vector<ConferenceTournamentChampion> load_conference_tournament_champions(SQLite::Database& db) {
  // For conference 7, a final numbered 70 is kept since 70 % 10 is 0. Pods 71 and 72 both look for
  // 72, find it and drop out. With no 72, bracket 71 is kept, and 71 / 10 gives 7.
  SQLite::Statement query(db, kTournamentChampionsSql);
  std::vector<ConferenceTournamentChampion> out;
  for (const IntTriple& t : collect_int_triples(query)) out.push_back({t[0], t[1], t[2]});
  return out;
}

}  // namespace hm::app
