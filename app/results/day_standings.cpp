/*
 * Replays a season's scored regular games before a given day into per-program records, then
 * derives RPI values and ranks from the same games. A conference race needs two such snapshots:
 * each one's records and RPI go through conference_order, and build_race_rows pairs the later
 * order with the earlier one. conference_play_started on the earlier order tells whether its
 * places mean anything yet.
 */
#include "app/results/day_standings.hpp"

#include <algorithm>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/standings/results.hpp"

namespace hm::app {

DayStandings standings_to_day(SQLite::Database& db, std::int64_t year, std::int32_t day) {
  // Day and id order, as the standings' and rpi_moves' ranks before a week read them.
  SQLite::Statement st(db,
                       "SELECT home_id, away_id, home_runs, away_runs, conference FROM games "
                       "WHERE year = ?1 AND stage = 'regular' AND home_runs IS NOT NULL AND day < ?2 "
                       "ORDER BY day, id");
  st.bind(1, year);
  st.bind(2, day);
  SeasonResults results;
  while (st.executeStep()) {
    // The home side counts as the winner only with strictly more runs.
    add_played_game(results, column_i64(st, 0), column_i64(st, 1),
                    column_i64(st, 2) > column_i64(st, 3), season_columns::flag(st, 4));
  }
  DayStandings out;
  // Only the records are moved out here, so results.games is still intact for the RPI below, and
  // the ranks in turn need out.rpi filled first.
  out.records = std::move(results.records);
  out.rpi = engine::rpi_map(results.games);
  out.ranks = rank_by_rpi(out.rpi);
  return out;
}

ProgramRecord record_in(const std::unordered_map<std::int64_t, ProgramRecord>& records,
                        std::int64_t program_id) {
  // A program without a played game has no entry, so a value-initialised record stands in for it.
  const auto it = records.find(program_id);
  return it == records.end() ? ProgramRecord{} : it->second;
}

std::vector<std::int64_t> conference_order(SQLite::Database& db, std::int64_t conference_id,
                                           const std::unordered_map<std::int64_t, ProgramRecord>& records,
                                           const engine::RpiMap& rpi) {
  // The standings are worked out for the conferences together and one list is moved out of that
  // result. An unknown conference falls through to the empty list.
  for (engine::ConferenceStanding& c : conference_members_by_standing(db, records, rpi))
    if (c.conference_id == conference_id) return std::move(c.members);
  return {};
}

bool conference_play_started(const std::vector<std::int64_t>& order,
                             const std::unordered_map<std::int64_t, ProgramRecord>& records) {
  // One member with one conference result is enough. An empty order gives false.
  return std::any_of(order.begin(), order.end(), [&](std::int64_t id) {
    const ProgramRecord r = record_in(records, id);
    return r.conf_w + r.conf_l > 0;
  });
}

std::vector<RaceRow> build_race_rows(SQLite::Database& db, const std::vector<std::int64_t>& later,
                                     const std::unordered_map<std::int64_t, ProgramRecord>& records,
                                     const std::vector<std::int64_t>& earlier, bool earlier_started) {
  SQLite::Statement school(db, "SELECT school FROM programs WHERE id = ?1");
  std::vector<RaceRow> rows;
  for (std::size_t i = 0; i < later.size(); ++i) {
    RaceRow row;
    row.program_id = later[i];
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the reset
    // must come before the bind.
    school.reset();
    school.bind(1, row.program_id);
    if (school.executeStep()) row.school = school.getColumn(0).getString();
    const ProgramRecord r = record_in(records, row.program_id);
    row.conf_w = static_cast<std::uint32_t>(r.conf_w);
    row.conf_l = static_cast<std::uint32_t>(r.conf_l);
    row.w = static_cast<std::uint32_t>(r.w);
    row.l = static_cast<std::uint32_t>(r.l);
    row.place = static_cast<std::uint32_t>(i + 1);
    // Places count from 1: a program found at index 2 of the earlier order gets prior 3. One
    // missing there keeps prior empty, as does every row when earlier_started is false.
    const auto at = std::find(earlier.begin(), earlier.end(), row.program_id);
    if (earlier_started && at != earlier.end())
      row.prior = static_cast<std::uint32_t>(at - earlier.begin() + 1);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace hm::app
