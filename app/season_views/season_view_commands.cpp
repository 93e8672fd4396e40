// The season screens' read commands: home_week, national_games, box_score, game_preview and
// brackets. Each builds its value under the session lock and writes its JSON after it.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/game_row.hpp"
#include "app/save/naming_store.hpp"
#include "app/season_views/box_score.hpp"
#include "app/season_views/brackets_view.hpp"
#include "app/season_views/game_preview.hpp"
#include "app/season_views/home_week.hpp"
#include "app/season_views/national_games.hpp"

namespace hm::app {

namespace json = boost::json;

// The handlers share one shape: take the arguments, build a plain value inside the with_open_save
// callback, then serialise what it returned. That value outlives the callback and the statements
// behind it, so it must own its data and not point into a query row.
void add_season_view_commands(CommandTable& table) {
  table.add({"home_week", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program = call.args.i64("programId");
               const HomeWeek week = with_open_save(
                   call.session, [&](OpenSave& save) { return build_home_week(*save.conn, program); });
               return serialize_home_week(week);
             }});
  table.add({"national_games", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int32_t week = call.args.i32("week");
               // Only the week comes from the caller. The year is that of the save's game row, so
               // earlier seasons can't be asked for here.
               const auto games = with_open_save(call.session, [&](OpenSave& save) {
                 return load_national_games(*save.conn, load_game_row(*save.conn).year, week);
               });
               return serialize_national_games(games);
             }});
  table.add({"box_score", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t game = call.args.i64("gameId");
               const BoxScore box = with_open_save(
                   call.session, [&](OpenSave& save) { return load_box_score(*save.conn, game); });
               return serialize_box_score(box);
             }});
  table.add({"game_preview", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t game = call.args.i64("gameId");
               // The preview is an optional, empty for a game already played, and the serialiser
               // takes it as it is, so that case needs no branch here.
               const auto preview = with_open_save(call.session, [&](OpenSave& save) {
                 return build_game_preview(*save.conn, game);
               });
               return serialize_game_preview(preview);
             }});
  table.add({"brackets", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // The game row and the naming are loaded over the same connection and in the same
               // callback as the brackets, so the three describe one state of the save.
               const auto brackets = with_open_save(call.session, [&](OpenSave& save) {
                 SQLite::Database& db = *save.conn;
                 const GameRow row = load_game_row(db);
                 return load_bracket_views(db, row.year, load_naming(db));
               });
               return serialize_bracket_views(brackets);
             }});
}

}  // namespace hm::app
