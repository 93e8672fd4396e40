// schedule: any program's games of the current year, in calendar order.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/game_row.hpp"
#include "app/games/program_schedule.hpp"

namespace hm::app {

namespace json = boost::json;

// The year isn't an argument: it is read from the game row in the same callback as the schedule,
// so both come from one open save. The array is also filled in there, and a program with no games
// that year gives an empty one.
void add_schedule_command(CommandTable& table) {
  table.add({"schedule", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program_id = call.args.i64("programId");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 const GameRow row = load_game_row(*save.conn);
                 json::array out;
                 for (const ProgramGame& g : program_schedule(*save.conn, program_id, row.year)) {
                   out.push_back(serialize_program_game(g));
                 }
                 return out;
               });
             }});
}

}  // namespace hm::app
