// suggest_targets, auto_recruit_week and recruiting_week_report: the staff's help during a
// pitching week and the report of the week just ended.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/recruiting/auto_recruit_week.hpp"
#include "app/recruiting/open_pitch.hpp"
#include "app/recruiting/recruiting_commands.hpp"
#include "app/recruiting/suggest_targets.hpp"
#include "app/recruiting/week_report.hpp"

namespace hm::app {

namespace json = boost::json;

// Registers three handlers, each a thin wrapper that runs its work inside with_open_save on that
// save's connection. An AppError thrown by the work isn't caught here.
void add_week_commands(CommandTable& table) {
  table.add({"suggest_targets", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [](OpenSave& save) -> json::value {
                 json::array out;
                 // Ids are copied in the order suggest_targets returns them, so the ranking
                 // survives in the JSON array.
                 for (std::int64_t id : suggest_targets(*save.conn)) out.push_back(id);
                 return out;
               });
             }});
  table.add({"auto_recruit_week", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [](OpenSave& save) -> json::value {
                 // A pitch still in progress blocks the automatic week. One that is held but no
                 // longer open passes this check and is dropped next, so no pitch from before the
                 // call is left when the week is played.
                 if (open_pitch(save) && open_pitch(save)->open()) throw AppError::fixed("finish the current pitch first");
                 open_pitch(save).reset();
                 return auto_recruit_week(*save.conn);
               });
             }});
  // Leaves a held pitch alone, since it reports on stored pitches of the week before.
  table.add({"recruiting_week_report", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session,
                                     [](OpenSave& save) -> json::value { return recruiting_week_report(*save.conn); });
             }});
}

}  // namespace hm::app
