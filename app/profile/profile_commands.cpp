// player_profile, player_history and hometown_map: the player page, a player's overall by
// season and where a program's players come from. None needs a chosen program.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/profile/hometown_map.hpp"
#include "app/profile/ovr_history.hpp"
#include "app/profile/player_profile.hpp"

namespace hm::app {

namespace json = boost::json;

// Each handler takes its id from the call before entering with_open_save, then loads and builds
// the JSON inside the callback, where the save's connection is at hand. The name given first is
// the command's own name.
void register_profile_commands(CommandTable& table) {
  table.add({"player_profile", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t player_id = call.args.i64("playerId");
               // The callback holds the id by reference, so it has to run before the handler
               // returns.
               return with_open_save(call.session,
                                     [&](OpenSave& save) { return player_profile(*save.conn, player_id); });
             }});
  table.add({"player_history", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t player_id = call.args.i64("playerId");
               // The reply is a bare array. An unknown player gives an empty one, unlike
               // player_profile, which throws.
               return with_open_save(call.session, [&](OpenSave& save) {
                 return serialize_ovr_history(load_ovr_history(*save.conn, player_id));
               });
             }});
  // An unknown program id throws from the loader, so no partial map is written.
  table.add({"hometown_map", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program_id = call.args.i64("programId");
               return with_open_save(call.session, [&](OpenSave& save) {
                 return serialize_hometown_map(load_hometown_map(*save.conn, program_id));
               });
             }});
}

}  // namespace hm::app
