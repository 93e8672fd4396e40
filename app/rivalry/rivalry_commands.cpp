// rivals, rivalry_series, conference_summary and conference_revenue_review (read-only), and
// accept_invite.
#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/game_state/game_state.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/rivalry/accept_invite.hpp"
#include "app/rivalry/conference_revenue_review.hpp"
#include "app/rivalry/conference_summary.hpp"
#include "app/rivalry/rivalry_views.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace json = boost::json;

// Adds the area's commands to the table under the names callers use. Each handler takes its
// arguments out of the call before it asks for the open save, then works on that save's connection
// and returns JSON.
void register_rivalry_commands(CommandTable& table) {
  table.add({"rivals", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program = call.args.i64("programId");
               return with_open_save(call.session, [&](OpenSave& save) { return rivals_view(*save.conn, program); });
             }});
  table.add({"rivalry_series", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // The two ids go to the view in the order given: the program first, then its rival.
               const std::int64_t program = call.args.i64("programId");
               const std::int64_t rival = call.args.i64("rivalId");
               return with_open_save(call.session,
                                     [&](OpenSave& save) { return rivalry_series_view(*save.conn, program, rival); });
             }});
  // Takes no arguments. The year comes from the game row of the save, so the summary follows the
  // game's own calendar, not a year chosen by the caller.
  table.add({"conference_summary", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 SQLite::Database& db = *save.conn;
                 return serialize_conference_summary(load_conference_summary(db, load_game_row(db).year));
               });
             }});
  // The program can be any id, not just the user's. One that is unknown, or has no season row for
  // the current year, is answered with a JSON null, not an error.
  table.add({"conference_revenue_review", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program = call.args.i64("programId");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 SQLite::Database& db = *save.conn;
                 return serialize_conference_revenue_review(
                     load_conference_revenue_review(db, program, load_game_row(db).year));
               });
             }});
  // Only the conference is passed in; whatever else the acceptance needs has to come from the game
  // row.
  table.add({"accept_invite", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t conference = call.args.i64("conferenceId");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 SQLite::Database& db = *save.conn;
                 // The game row is read before the acceptance changes anything. The state is built
                 // afterwards from the same connection, so the reply already reflects the accepted
                 // invitation.
                 accept_conference_invite(db, load_game_row(db), conference);
                 return build_game_state(db, save.id);
               });
             }});
}

}  // namespace hm::app
