// swap_slate, swap_options and swap_opponent: the preseason exchange of a non-conference
// opponent for another program that has a non-conference game on the same days.
#include <algorithm>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/transaction.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/season_views/swap_series.hpp"
#include "app/season_views/swap_slate.hpp"
#include "app/season_views/swap_teams.hpp"
#include "engine/panic.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The reference points into the map, so the map must outlive it. An unknown id is treated as a
// broken invariant, not as a user error.
const SwapTeam& team_of(const SwapTeams& teams, std::int64_t id) {
  auto it = teams.find(id);
  HM_ASSERT(it != teams.end(), "a scheduled program is missing from the program table");
  return it->second;
}

// Points into the team map of swap_options, which stays alive until the options are written.
struct Candidate {
  const SwapTeam* team;
  std::int64_t opponent_id;
};

// Lists the programs that could take the current opponent's place. It gathers the open
// non-conference games on the series' first day, keeps the teams whose whole series fits, and
// sorts them by distance.
json::value swap_options(OpenSave& save, std::int64_t game_id) {
  SQLite::Database& db = *save.conn;
  const GameRow row = load_game_row(db);
  const SwapSeries series = load_swap_series(db, row, game_id);
  const SwapTeams teams = load_swap_teams(db, row.year, series.program_id);

  SQLite::Statement st(db,
                       "SELECT home_id, away_id FROM games WHERE year = ?1 AND day = ?2 AND "
                       "stage = 'regular' AND conference = 0 AND home_runs IS NULL");
  st.bind(1, row.year);
  st.bind(2, series.days.front());
  std::vector<std::pair<std::int64_t, std::int64_t>> pairs;  // (candidate, its opponent)
  while (st.executeStep()) {
    const std::int64_t home = column_i64(st, 0);
    const std::int64_t away = column_i64(st, 1);
    // Either team of a game can be the replacement, so a game between 10 and 20 gives the pairs
    // (10, 20) and (20, 10).
    pairs.emplace_back(home, away);
    pairs.emplace_back(away, home);
  }
  std::vector<Candidate> candidates;
  for (const auto& [candidate, opponent] : pairs) {
    // Drops the user's own game, and with it the current opponent as a candidate.
    if (candidate == series.program_id || opponent == series.program_id) continue;
    // The query only looked at the first day. For a weekend, a team that meets 20 on Friday but 30
    // on Saturday has no single opponent, so the comparison fails and it is left out. A Tuesday
    // needs no second look.
    if (series.days.size() > 1 &&
        series_opponent(db, row.year, series.days, candidate) != opponent) {
      continue;
    }
    candidates.push_back({&team_of(teams, candidate), opponent});
  }
  // Nearest first; teams at equal distance keep the order in which they were gathered.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.team->miles < b.team->miles;
  });

  json::array options;
  for (const Candidate& c : candidates) {
    json::object o;
    write_swap_team(o, *c.team);
    o["opponent_id"] = c.opponent_id;
    o["opponent"] = team_of(teams, c.opponent_id).school;
    options.push_back(std::move(o));
  }
  json::object out;
  out["week"] = engine::week_of_day(series.days.front());
  out["midweek"] = series.days.size() == 1;
  out["home"] = series.home;
  out["current"] = serialize_swap_team(team_of(teams, series.opponent_id));
  out["options"] = std::move(options);
  return out;
}

// Carries out the exchange and answers with the new slate. Every refusal comes before the
// transaction opens, so a rejected request writes nothing.
json::value swap_opponent(OpenSave& save, std::int64_t game_id, std::int64_t program_id) {
  SQLite::Database& db = *save.conn;
  const GameRow row = load_game_row(db);
  const SwapSeries series = load_swap_series(db, row, game_id);
  const std::int64_t current = series.opponent_id;
  if (program_id == series.program_id || program_id == current) {
    throw AppError::fixed("you already play them");
  }
  // The series took its opponent from the picked game alone. This confirms that the user meets
  // that same team on every day, since the update below replaces one fixed id throughout.
  if (series_opponent(db, row.year, series.days, series.program_id) != current) {
    throw AppError::fixed("that series can't be swapped");
  }
  // Only the existence of a single opponent matters here; the update never needs to know who it
  // is.
  if (!series_opponent(db, row.year, series.days, program_id)) {
    throw AppError::fixed("they don't have a non-conference game that week");
  }

  // Both sides of a row are set from its old values in one statement, so the user's game
  // takes the new program and the new program's old game takes the current opponent.
  Transaction tx(db);
  // With user 10 hosting current opponent 20, and 30 hosting 40, choosing 30 leaves 10 hosting 30
  // and 20 hosting 40. Home and away places stay put; only the ids 20 and 30 trade.
  SQLite::Statement exchange(
      db,
      "UPDATE games SET "
      "home_id = CASE home_id WHEN ?3 THEN ?4 WHEN ?4 THEN ?3 ELSE home_id END, "
      "away_id = CASE away_id WHEN ?3 THEN ?4 WHEN ?4 THEN ?3 ELSE away_id END "
      "WHERE year = ?1 AND day = ?2 AND stage = 'regular' AND "
      "(home_id IN (?3, ?4) OR away_id IN (?3, ?4))");
  // One statement serves all the days, so it is reset after each run before it can be bound again.
  for (std::int32_t day : series.days) {
    exchange.bind(1, row.year);
    exchange.bind(2, day);
    exchange.bind(3, current);
    exchange.bind(4, program_id);
    exchange.exec();
    exchange.reset();
  }
  // The commit waits for the last day, so a weekend isn't stored with only some of its games
  // exchanged.
  tx.commit();
  return serialize_slate(build_slate(db, row));
}

}  // namespace

// These handlers build their JSON inside the callback, while the save is still open. The slate
// command takes no arguments, as it works from the user's program in the game row.
void add_swap_commands(CommandTable& table) {
  table.add({"swap_slate", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [](OpenSave& save) -> json::value {
                 return serialize_slate(build_slate(*save.conn, load_game_row(*save.conn)));
               });
             }});
  table.add({"swap_options", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t game_id = call.args.i64("gameId");
               return with_open_save(call.session,
                                     [&](OpenSave& save) { return swap_options(save, game_id); });
             }});
  table.add({"swap_opponent", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t game_id = call.args.i64("gameId");
               const std::int64_t program_id = call.args.i64("programId");
               return with_open_save(call.session, [&](OpenSave& save) {
                 return swap_opponent(save, game_id, program_id);
               });
             }});
}

}  // namespace hm::app
