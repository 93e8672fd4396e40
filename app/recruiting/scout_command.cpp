// scout: one scouting report on a recruit of this year's class, filed by the user's staff.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/recruiting/recruiting_commands.hpp"
#include "app/recruiting/scouting_reports.hpp"

namespace hm::app {

namespace json = boost::json;

void add_scout_command(CommandTable& table) {
  table.add({"scout", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t recruit = call.args.i64("recruitId");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 scout_recruit(*save.conn, recruit);
                 return nullptr;
               });
             }});
}

}  // namespace hm::app
