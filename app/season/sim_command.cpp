// sim: plays the regular season or the postseason up to the point the user picks.
#include <limits>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/wal_size.hpp"
#include "app/game_state/game_day.hpp"
#include "app/game_state/game_state.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/rushmore/close_careers.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/season/season_commands.hpp"
#include "app/season/sim_scope.hpp"
#include "app/achievements/achievement_checker.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

using engine::Phase;

// The stage of the earliest game without a score, or nothing when all are played. A NULL home_runs
// marks a game as unplayed, and the lowest id settles games on the same day.
std::optional<std::string> first_unplayed_stage(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT stage FROM games WHERE year = ?1 AND home_runs IS NULL "
                       "ORDER BY day, id LIMIT 1");
  st.bind(1, year);
  if (!st.executeStep()) return std::nullopt;
  return column_text(st, 0);
}

void sim(SQLite::Database& db, const SimScope& scope) {
  const GameRow first = load_game_row(db);
  if (current_game_day(db, first)) throw AppError::fixed("today's game comes first");
  const GameRow row = load_game_row(db);
  // The phase and scope checks come before ensure_regular_season, so a scope that does not fit the
  // phase is refused before the schedule is touched.
  if (row.phase != Phase::regular_season && row.phase != Phase::postseason) {
    throw AppError::fixed("there are no games to play in this phase");
  }
  if (scope.kind == SimScope::Kind::round && row.phase != Phase::postseason) {
    throw AppError::fixed("sim this round is only available in the postseason");
  }
  if (scope.kind == SimScope::Kind::to_week && row.phase != Phase::regular_season) {
    throw AppError::fixed("sim to a week is only available in the regular season");
  }
  // A regular season is never played without its games.
  if (row.phase == Phase::regular_season) ensure_regular_season(db);

  // Looked up after ensure_regular_season, so that any games it adds are seen. Having nothing left
  // to play is a normal end, not an error.
  const std::optional<std::int32_t> d = next_unplayed_day(db, row.year);
  if (!d) return;
  std::optional<std::string> stage;
  // scope_last_day sets no real day limit for a round, so the stage is what bounds the run. It is
  // read before any game is played, since afterwards the first unplayed game may belong to a later
  // stage.
  if (scope.kind == SimScope::Kind::round) stage = first_unplayed_stage(db, row.year);
  run_season_days(db, scope_last_day(scope, row.phase, *d), stage);
  // The row was read before the days were played, so this branch is taken even if the run itself
  // ended the postseason.
  if (row.phase == Phase::postseason) {
    // The close's careers, read beside the games, held the log past their commit: once
    // read, it is let go.
    finish_close_careers_reading(db);
    checkpoint_held_wal(db);
  }
}

}  // namespace

void add_sim_command(CommandTable& table) {
  table.add({"sim", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // The scope is read before the save is opened, so a malformed argument fails
               // without reaching the games.
               const SimScope scope = call.args.read("scope", read_sim_scope);
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 sim(*save.conn, scope);
                 // Achievements are checked once the games are in and before the state is built,
                 // so the reply is read after both.
                 check_achievements(save);
                 return build_game_state(*save.conn, save.id);
               });
             }});
}

}  // namespace hm::app
