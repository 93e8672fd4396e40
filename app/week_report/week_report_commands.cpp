// season_week_report and week_notes: the regular season's weekly story.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/preview/season_odds.hpp"
#include "app/results/week_notes.hpp"
#include "app/save/game_row.hpp"
#include "app/week_report/season_week_report.hpp"

namespace hm::app {

namespace json = boost::json;

// Both commands read their arguments first and do the rest inside with_open_save, whose callback
// captures them by reference and returns the JSON that becomes the result.
void register_week_report_commands(CommandTable& table) {
  table.add({"season_week_report", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int32_t from = call.args.i32("fromWeek");
               const std::int32_t to = call.args.i32("toWeek");
               return with_open_save(call.session,
                                     [&](OpenSave& save) {
                                       // The projections slot belongs to the open save, so the
                                       // report gets a non-null pointer here and projects the odds
                                       // through it.
                                       return season_week_report(*save.conn, from, to,
                                                                 &save.slots.get<KeptProjections>());
                                     });
             }});
  table.add({"week_notes", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int32_t week = call.args.i32("week");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 // Only the week comes from the caller. The year is read from the game row, so the
                 // notes are for the save's current season.
                 const GameRow row = load_game_row(*save.conn);
                 return serialize_week_notes(weekly_notes(*save.conn, row.year, week));
               });
             }});
}

}  // namespace hm::app
