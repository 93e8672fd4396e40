// standings_odds: every program's chances now and on opening day. The preseason stores
// nothing and projects on every call, unless the open save kept the projection of the same
// state; the regular season answers from the cache, projecting only a state not seen
// before; later phases answer null.
#include <algorithm>
#include <vector>

#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/preview/odds_json.hpp"
#include "app/preview/preview_commands.hpp"
#include "app/preview/standings_odds.hpp"
#include "app/save/game_row.hpp"
#include "app/standings/team_strengths.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The rows follow `now`: a program found only in `opening` gets none. The ids are sorted because
// an unordered_map has no stable order to show.
json::array odds_rows(const OddsSet& now, const OddsSet& opening) {
  std::vector<std::int64_t> ids;
  ids.reserve(now.size());
  for (const auto& [id, odds] : now) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  json::array out;
  out.reserve(ids.size());
  for (std::int64_t id : ids) {
    json::object row;
    row["program_id"] = id;
    row["now"] = serialize_odds(now.at(id));
    const auto o = opening.find(id);
    serialize_odds_field(row, "opening",
                         o == opening.end() ? std::nullopt : std::optional<TeamOdds>(o->second));
    out.push_back(std::move(row));
  }
  return out;
}

json::value standings_odds(SQLite::Database& db, KeptProjections& kept) {
  const GameRow game = load_game_row(db);
  if (game.phase == engine::Phase::preseason) {
    const auto strengths = kept_team_strengths(db, game.user_program_id);
    // The empty opening set leaves each preseason row without opening chances.
    return odds_rows(odds_of(simulate_season_odds(db, game, *strengths, std::nullopt, &kept)), {});
  }
  if (game.phase != engine::Phase::regular_season) return nullptr;

  // Without a day bound this counts every regular-season game that has a result. Before the first
  // one it is 0, a state apart from kOpeningLine, so the table can then hold two sets for the
  // year, under -1 and 0.
  const std::int64_t played = count_played_games(db, game.year, std::nullopt);
  OddsSet opening = read_cached_odds(db, game.year, kOpeningLine);
  OddsSet now = read_cached_odds(db, game.year, played);
  // The strengths are loaded only when a set is missing, and both projections share them. An
  // opening line first asked for in midseason is thus projected from the same strengths as the
  // current odds.
  if (opening.empty() || now.empty()) {
    const auto strengths = kept_team_strengths(db, game.user_program_id);
    if (opening.empty()) {
      opening = odds_of(simulate_season_odds(db, game, *strengths, kOpeningDay, &kept));
      store_standings_odds(db, game.year, kOpeningLine, opening);
    }
    if (now.empty()) {
      now = odds_of(simulate_season_odds(db, game, *strengths, std::nullopt, &kept));
      store_standings_odds(db, game.year, played, now);
    }
  }
  return odds_rows(now, opening);
}

}  // namespace

// The KeptProjections come from the open save's slots, so a projection made by one call can serve
// a later call on the same save.
void add_standings_odds_command(CommandTable& table) {
  table.add({"standings_odds", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [](OpenSave& save) -> json::value {
                 return standings_odds(*save.conn, save.slots.get<KeptProjections>());
               });
             }});
}

}  // namespace hm::app
