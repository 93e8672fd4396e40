// evaluation, coaching_career and coach_history: the career views, read-only.
#include <boost/json.hpp>

#include "app/career/career_commands.hpp"
#include "app/career/coach_history.hpp"
#include "app/career/coaching_career.hpp"
#include "app/career/evaluation_view.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace json = boost::json;

// The handlers share one path: open the save, read through its connection and return the builder's
// JSON. The first two pass in a freshly loaded game row, while build_coach_history loads the row
// itself and needs the coach's id.
void add_career_view_commands(CommandTable& table) {
  table.add({"evaluation", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [](OpenSave& save) -> json::value {
                 return build_evaluation_view(*save.conn, load_game_row(*save.conn));
               });
             }});
  table.add({"coaching_career", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [](OpenSave& save) -> json::value {
                 return build_coaching_career(*save.conn, load_game_row(*save.conn));
               });
             }});
  table.add({"coach_history", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t coach_id = call.args.i64("coachId");
               // The id is captured by reference, which holds because the inner lambda's result is
               // returned before coach_id goes out of scope.
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 return build_coach_history(*save.conn, coach_id);
               });
             }});
}

// Gathers the area's add functions; a new one has to be called here for its commands to be
// registered along with the rest.
void register_career_commands(CommandTable& table) {
  add_coach_points_commands(table);
  add_career_view_commands(table);
  add_accept_offer_command(table);
}

}  // namespace hm::app
