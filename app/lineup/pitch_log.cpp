/*
 * Reads pitchers' recent outings from the save and turns them into a readiness figure on copies of
 * the pitchers. The two steps meet in a map from player id to outings: one fills it from games
 * that have a home_runs value, the other looks each pitcher up in it. The caller picks the first
 * day, so it has to reach back far enough for the day asked about later.
 */
#include "app/lineup/pitch_log.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/game_state/column_values.hpp"
#include "app/save/columns.hpp"

namespace hm::app {

PitchLogs load_pitch_log(SQLite::Database& db, std::int64_t year, std::int32_t first_day) {
  SQLite::Statement st(db,
                       "SELECT l.player_id, g.day, l.pitches FROM pitching_lines l "
                       "JOIN games g ON g.id = l.game_id WHERE g.year = ?1 AND g.day >= ?2 AND "
                       "g.home_runs IS NOT NULL ORDER BY g.day, g.id, l.seq");
  st.bind(1, year);
  st.bind(2, first_day);
  PitchLogs logs;
  while (st.executeStep()) {
    const std::int64_t pitches = column_i64(st, 2);
    // The range is tested on the 64-bit value because the cast below would wrap: -1 would become
    // 4294967295 pitches.
    if (pitches < 0 || pitches > UINT32_MAX) {
      throw SQLite::Exception("Integral value out of range at index 2: " + std::to_string(pitches));
    }
    logs[column_i64(st, 0)].push_back(
        {season_columns::i32(st, 1), static_cast<std::uint32_t>(pitches)});
  }
  return logs;
}

std::vector<engine::Pitcher> attach_readiness(const std::vector<engine::Pitcher>& pitchers,
                                              const PitchLogs& logs, std::int32_t day) {
  std::vector<engine::Pitcher> out = pitchers;
  for (engine::Pitcher& p : out) {
    auto it = logs.find(p.id);
    // A pitcher with no outings in the window has no map entry and is rated on an empty log.
    const std::span<const engine::PitchLogEntry> log =
        it == logs.end() ? std::span<const engine::PitchLogEntry>() : it->second;
    p.readiness = engine::days_until_available(
        log, day, p.ratings[engine::PitcherRating::stamina]);
  }
  return out;
}

}  // namespace hm::app
