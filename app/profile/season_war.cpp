// The league totals of a closed year and the WAR of each of its player-seasons.
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/profile/award_backfill_steps.hpp"
#include "app/save/row_collectors.hpp"
#include "app/save/stored_texts.hpp"
#include "app/games/store_game_result.hpp"
#include "app/stats/fielding_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/league_totals_json.hpp"
#include "app/stats/season_lines.hpp"

namespace hm::app {

// The order matters: the totals are summed and stored, the league context is made from them, the
// fielding lines are valued against that context, and only then is each season valued. Existing
// player_seasons rows get their four value columns rewritten and none is inserted, so the year's
// rows must be there already.
FieldingLineMap league_totals_and_war(SQLite::Database& db, std::int64_t year) {
  const engine::LeagueTotals totals = sum_league_totals(db, year);
  SQLite::Statement store(db, "INSERT OR REPLACE INTO league_years (year, totals) VALUES (?1, ?2)");
  store.bind(1, year);
  store.bind(2, serialize_league_totals(totals));
  store.exec();

  // Valued against exactly what was stored, as every later reader of the year will be.
  LeagueContexts contexts;
  contexts.emplace(year, engine::league_position_averages(totals.batting, totals.pitching,
                                                          totals.fielding));
  // A reference into the map, so contexts has to keep this entry until the last season is valued.
  const engine::LeagueContext& context = contexts.at(year);
  FieldingLineMap fielding = load_fielding_lines(db, ByYear{year}, year, contexts);

  // One query for all the year's players instead of one per season row. A player without a players
  // row is missing from the result and is valued as DH below.
  SQLite::Statement positions(db,
                              "SELECT id, position FROM players WHERE id IN "
                              "(SELECT player_id FROM player_seasons WHERE year = ?1)");
  positions.bind(1, year);
  const auto listed = collect_id_names(positions);

  SQLite::Statement update(db,
                           "UPDATE player_seasons SET war = ?4, war_fld = ?5, war_arm = ?6, "
                           "war_frm = ?7 WHERE player_id = ?1 AND year = ?2 AND program_id = ?3");
  // A named empty list lets both arms of the conditional below be lvalues, so no player's vector
  // is copied.
  static const std::vector<engine::FieldingLine> kNone;
  for (const engine::SeasonWar& s : load_season_war(db, year, year)) {
    const auto text = listed.find(s.player_id);
    const engine::Position position =
        text == listed.end() ? engine::Position::DH : stored_position(text->second);
    const auto lines = fielding.find(s.player_id);
    // A player with two programs in the year is valued once per row: both calls get his whole
    // fielding list and differ in program_id and in the batting and pitching lines.
    const engine::PlayerValue v = engine::season_war_value(
        &context, s.year, s.program_id, position, s.batting, s.pitching,
        lines == fielding.end() ? kNone : lines->second);
    update.bind(1, s.player_id);
    update.bind(2, s.year);
    update.bind(3, s.program_id);
    // The values are stored as whole thousandths, so a WAR of 2.345 goes in as 2345.
    update.bind(4, to_thousandths(v.war));
    update.bind(5, to_thousandths(v.fielding_runs));
    update.bind(6, to_thousandths(v.arm_runs));
    update.bind(7, to_thousandths(v.framing_runs));
    update.exec();
    update.reset();
  }
  return fielding;
}

}  // namespace hm::app
