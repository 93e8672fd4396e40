// rivals and rivalry_series (read-only).
#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/rivalry/rivalry_views.hpp"

namespace hm::app {

namespace json = boost::json;

void register_rivalry_commands(CommandTable& table) {
  table.add({"rivals", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program = call.args.i64("programId");
               return with_open_save(call.session, [&](OpenSave& save) { return rivals_view(*save.conn, program); });
             }});
  table.add({"rivalry_series", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program = call.args.i64("programId");
               const std::int64_t rival = call.args.i64("rivalId");
               return with_open_save(call.session,
                                     [&](OpenSave& save) { return rivalry_series_view(*save.conn, program, rival); });
             }});
}

}  // namespace hm::app
