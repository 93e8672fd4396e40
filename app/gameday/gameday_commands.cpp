// The Game Day commands: game_day, start_game, game_action, game_sim, set_managed and
// play_next_game. The views are built under the session lock and written after it.
#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/game_state/game_state.hpp"
#include "app/gameday/game_view_json.hpp"
#include "app/gameday/live_game_store.hpp"
#include "app/gameday/live_replay.hpp"
#include "app/gameday/managed_games.hpp"
#include "app/gameday/step_live_game.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/game_row.hpp"
#include "app/season/day_runner.hpp"
#include "app/achievements/achievement_checker.hpp"
#include "app/sim_json/action_json.hpp"
#include "app/sim_json/side_json.hpp"
#include "app/sim_json/token_reader.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The place of a code in kPlayUntilCodes is the numeric value of its enumerator: a match at index
// 1 gives the PlayUntil whose value is 1. The table and the enum must therefore stay in the same
// order. Matching is exact, case included; a value that isn't a string and a string that isn't a
// code get different argument errors.
engine::PlayUntil read_play_until(const json::value& v) {
  const json::string* text = v.if_string();
  if (text == nullptr) throw ArgTypeError(invalid_type(v, "a stop point: pause, half or end"));
  for (std::size_t i = 0; i < kPlayUntilCodes.size(); ++i) {
    if (kPlayUntilCodes[i] == *text) return static_cast<engine::PlayUntil>(i);
  }
  throw ArgTypeError(unknown_variant_message(*text, kPlayUntilCodes));
}

// Today's game as it stands: the live view once started (the pick ignored), else the
// pregame with the pick. Writes nothing.
GameView game_day(SQLite::Database& db, const Pregame& pick) {
  const GameRow row = load_game_row(db);
  const TodaysGame today = todays_user_game(db, row);
  if (today.game_day.started) {
    LiveGame live = load_live_game(db, today.game.id);
    // The state of play isn't stored. It is worked out again from the seed, the stored Sides and
    // the actions taken, stopping at the next pause.
    const engine::ReplayedGame played =
        replay_todays_game(row, today.game, live.sides, live.user_side, std::move(live.actions),
                           engine::PlayUntil::pause);
    return build_game_view(db, row, today.game, live.sides, played.options, true);
  }
  const std::int64_t user = require_user_program(row);
  const std::uint8_t user_side = user_side_of(today.game, user);
  // Before the start the Sides are built anew on each call, so a changed pick shows at once. The
  // pick is checked before anything is replayed.
  const SidePair sides = build_pregame_sides(db, row, today.game, user, &pick);
  check_picked_starter(sides, user_side, &pick);
  // With no actions the replay stops at the game's first pause, which gives the opening state.
  const engine::ReplayedGame played =
      replay_todays_game(row, today.game, sides, user_side, {}, engine::PlayUntil::pause);
  return build_game_view(db, row, today.game, sides, played.options, false);
}

// The record is stored only once the first view has been built from the Sides in memory,
// so a failing start leaves no started game behind.
GameView start_game(SQLite::Database& db, const Pregame& pick) {
  const GameRow row = load_game_row(db);
  const TodaysGame today = todays_user_game(db, row);
  if (today.game_day.started) throw AppError::fixed("the game is under way");
  const TodayGame& game = today.game;
  // The days up to the game's day are run before the Sides are built, so both teams are read from
  // the save as those games left it. The days run commit on their own and stay played even if a
  // later step here throws.
  run_season_days(db, game.day, std::nullopt);
  const std::int64_t user = require_user_program(row);
  const std::uint8_t user_side = user_side_of(game, user);
  const SidePair sides = build_pregame_sides(db, row, game, user, &pick);
  check_picked_starter(sides, user_side, &pick);
  // The text comes from the same Sides the first view is replayed with, so later calls, which read
  // the Sides back from the record, go on from the game the user was shown.
  const std::string text = serialize_sides(sides);
  const engine::ReplayedGame played =
      replay_todays_game(row, game, sides, user_side, {}, engine::PlayUntil::pause);
  // Passed as started although the record isn't inserted until the next statement; a refusal or
  // read error up to here throws before the insert.
  GameView view = build_game_view(db, row, game, sides, played.options, true);
  insert_live_game(db, game.id, user_side, text);
  return view;
}

// Runs work on the open save and turns its view into the reply. The view is returned by value, so
// serialize_game_view needs neither the connection nor the lock. Achievements are checked inside
// the same hold of the save and after work, so they see what it wrote; if work throws, the check
// is skipped.
template <class Work>
json::value view_reply(CommandCall& call, bool achievements, Work work) {
  const GameView view = with_open_save(call.session, [&](OpenSave& save) {
    GameView v = work(*save.conn);
    if (achievements) check_achievements(save);
    return v;
  });
  return serialize_game_view(view);
}

}  // namespace

// Each handler reads its arguments before it opens the save, so a malformed argument fails without
// touching it. The inner lambdas capture those locals by reference, which holds because they run
// before the handler returns.
void register_gameday_commands(CommandTable& table) {
  table.add({"game_day", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const Pregame pick = call.args.read("pick", read_pregame);
               return view_reply(call, false, [&](SQLite::Database& db) { return game_day(db, pick); });
             }});
  table.add({"start_game", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const Pregame pick = call.args.read("pick", read_pregame);
               return view_reply(call, false,
                                 [&](SQLite::Database& db) { return start_game(db, pick); });
             }});
  // One action, then play runs on to the next pause. Achievements are checked here and in game_sim
  // because either call can finish the game.
  table.add({"game_action", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const engine::Action action = call.args.read("action", read_action_value);
               return view_reply(call, true, [&](SQLite::Database& db) {
                 return step_live_game(db, action, engine::PlayUntil::pause);
               });
             }});
  // No action of the user's: the game carries on from where the stored actions left it to the
  // chosen stop point.
  table.add({"game_sim", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const engine::PlayUntil until = call.args.read("until", read_play_until);
               return view_reply(call, true, [&](SQLite::Database& db) {
                 return step_live_game(db, std::nullopt, until);
               });
             }});
  table.add({"set_managed", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t game_id = call.args.i64("gameId");
               const bool on = call.args.boolean("on");
               // Replies with the whole game state instead of a GameView, built after the update
               // and under the same lock, so it already shows the new mark.
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 set_game_managed(*save.conn, load_game_row(*save.conn), game_id, on);
                 return build_game_state(*save.conn, save.id);
               });
             }});
  table.add({"play_next_game", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // Achievements are checked once, after all the days have been played, and before
               // the state for the reply is built.
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 play_to_next_game(*save.conn);
                 check_achievements(save);
                 return build_game_state(*save.conn, save.id);
               });
             }});
}

}  // namespace hm::app
