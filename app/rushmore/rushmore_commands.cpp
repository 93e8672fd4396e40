// rushmore, rushmore_candidates, rushmore_carvings (read-only), rushmore_pick and
// rushmore_unpick (the user's own school's mountain).
#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/records/scope_span_json.hpp"
#include "app/rushmore/rushmore_picks.hpp"
#include "app/rushmore/rushmore_views.hpp"

namespace hm::app {

namespace json = boost::json;

// Each handler reads its arguments before it opens the save, then works on the save's connection.
// The inner lambdas capture those locals by reference, which holds because with_open_save hands
// back their result before the handler returns.
void register_rushmore_commands(CommandTable& table) {
  table.add({"rushmore", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const engine::Scope scope = call.args.read("scope", deserialize_scope);
               return with_open_save(call.session,
                                     [&](OpenSave& save) { return rushmore_mountain(*save.conn, scope); });
             }});
  table.add({"rushmore_candidates", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [&](OpenSave& save) { return rushmore_candidates_view(*save.conn); });
             }});
  table.add({"rushmore_carvings", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // A year without automatic carvings gives an empty array.
               const std::int64_t year = call.args.i64("year");
               return with_open_save(call.session, [&](OpenSave& save) { return rushmore_carvings(*save.conn, year); });
             }});
  // The inner lambda names json::value as its return type because it returns nullptr, from which
  // another type would be deduced. No scope is read: the mountain comes from the save's own
  // program.
  table.add({"rushmore_pick", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t player = call.args.i64("playerId");
               // Without replaceId the pick needs an open place; on a full mountain it is refused.
               const std::optional<std::int64_t> replace = call.args.optional_i64("replaceId");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 rushmore_pick(*save.conn, player, replace);
                 return nullptr;
               });
             }});
  // Takes only the player, since the mark is looked up on the user's own mountain. The face may
  // leave or stay, as the new carving decides.
  table.add({"rushmore_unpick", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t player = call.args.i64("playerId");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 rushmore_unpick(*save.conn, player);
                 return nullptr;
               });
             }});
}

}  // namespace hm::app
