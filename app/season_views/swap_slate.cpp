/*
 * Folds the user's schedule into series by walking it in order and either extending the last entry
 * or starting a new one. This relies on the schedule arriving in calendar order. A series takes
 * its id, home side and conference flag from its first game.
 */
#include "app/season_views/swap_slate.hpp"

#include <boost/json.hpp>

#include "app/save/game_row.hpp"
#include "app/games/program_schedule.hpp"
#include "engine/panic.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

std::vector<SlateSeries> build_slate(SQLite::Database& db, const GameRow& row) {
  const std::int64_t user = require_user_program(row);
  const SwapTeams teams = load_swap_teams(db, row.year, user);
  std::vector<SlateSeries> slate;
  for (const ProgramGame& g : program_schedule(db, user, row.year)) {
    if (g.stage != "regular") continue;
    const std::int32_t week = g.day / engine::kDaysPerWeek + 1;
    const bool tuesday = engine::weekday_of_day(g.day) == engine::kTuesday;
    // Tuesday entries neither absorb nor join others: against one opponent, a Tuesday game and the
    // Friday to Sunday games of that week give two entries, with counts 1 and 3.
    if (!slate.empty() && !tuesday && !slate.back().midweek && slate.back().week == week &&
        slate.back().opponent.program_id == g.opponent_id) {
      ++slate.back().games;
      continue;
    }
    auto team = teams.find(g.opponent_id);
    HM_ASSERT(team != teams.end(), "a scheduled opponent is missing from the program table");
    slate.push_back({g.id, week, tuesday, g.home, g.conference, 1, team->second});
  }
  return slate;
}

json::array serialize_slate(const std::vector<SlateSeries>& slate) {
  json::array out;
  for (const SlateSeries& s : slate) {
    json::object o;
    o["game_id"] = s.game_id;
    o["week"] = s.week;
    o["midweek"] = s.midweek;
    o["home"] = s.home;
    o["conference"] = s.conference;
    o["games"] = s.games;
    o["opponent"] = serialize_swap_team(s.opponent);
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
