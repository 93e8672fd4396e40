/*
 * Expands a picked game into the days of its series and finds whom a program meets over them.
 * Loading a series checks that the user may swap the picked game, but reads only that one row;
 * whether the same opponent holds on the other days is left to series_opponent, which callers run
 * separately for any program.
 */
#include "app/season_views/swap_series.hpp"

#include <array>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

// Subtracting the weekday gives that week's Monday. A Saturday on day 12 has weekday 5, so Monday
// is day 7 and the result is 11, 12, 13.
std::vector<std::int32_t> series_days(std::int32_t day) {
  const std::int32_t weekday = engine::weekday_of_day(day);
  if (weekday == engine::kTuesday) return {day};
  const std::int32_t monday = day - weekday;
  static constexpr std::array<std::int32_t, 3> kWeekend = {engine::kFriday, engine::kSaturday,
                                                           engine::kSunday};
  std::vector<std::int32_t> days;
  for (std::int32_t offset : kWeekend) days.push_back(monday + offset);
  return days;
}

SwapSeries load_swap_series(SQLite::Database& db, const GameRow& row, std::int64_t game_id) {
  if (row.phase != engine::Phase::preseason) {
    throw AppError::fixed("the schedule is set once the season starts");
  }
  const std::int64_t user = require_user_program(row);
  SQLite::Statement st(db,
                       "SELECT day, conference, home_id, away_id FROM games WHERE id = ?1 AND "
                       "year = ?2 AND stage = 'regular' AND home_runs IS NULL AND "
                       "(home_id = ?3 OR away_id = ?3)");
  st.bind(1, game_id);
  st.bind(2, row.year);
  st.bind(3, user);
  if (!st.executeStep()) throw AppError::fixed("that isn't one of your games");
  // The conference flag is tested after the query instead of within it, so that such a game gets
  // its own message.
  if (season_columns::flag(st, 1)) throw AppError::fixed("conference series can't be swapped");
  const std::int32_t day = season_columns::i32(st, 0);
  const std::int64_t home_id = column_i64(st, 2);
  const std::int64_t away_id = column_i64(st, 3);
  return {user, series_days(day), home_id == user ? away_id : home_id, home_id == user};
}

std::optional<std::int64_t> series_opponent(SQLite::Database& db, std::int64_t year,
                                            std::span<const std::int32_t> days,
                                            std::int64_t program_id) {
  // If a program has several regular-season games on one day, only the one with the lowest id is
  // considered.
  SQLite::Statement st(db,
                       "SELECT conference, home_runs IS NULL, "
                       "CASE WHEN home_id = ?3 THEN away_id ELSE home_id END FROM games "
                       "WHERE year = ?1 AND day = ?2 AND stage = 'regular' AND "
                       "(home_id = ?3 OR away_id = ?3) ORDER BY id LIMIT 1");
  std::optional<std::int64_t> first;
  for (std::int32_t day : days) {
    st.bind(1, year);
    st.bind(2, day);
    st.bind(3, program_id);
    // One day without a game is enough to rule out the whole series.
    if (!st.executeStep()) return std::nullopt;
    const bool conference = season_columns::flag(st, 0);
    const bool unplayed = season_columns::flag(st, 1);
    const std::int64_t other = column_i64(st, 2);
    // The columns are read before the reset, which discards the row and frees the statement for
    // the next day.
    st.reset();
    if (conference || !unplayed) return std::nullopt;
    if (first && other != *first) return std::nullopt;
    first = other;
  }
  // Still none if the list of days was empty.
  return first;
}

}  // namespace hm::app
