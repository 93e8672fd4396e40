// team_ranks, league_team_stats and team_stats: the team statistics of a season.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/team_stats/team_stat_replies.hpp"

namespace hm::app {

namespace json = boost::json;

// The three handlers share one shape: arguments are read first, so a call with a bad argument
// fails before the save is opened, and the reply is then built on the open save's connection.
void register_team_stats_commands(CommandTable& table) {
  table.add({"team_ranks", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program_id = call.args.i64("programId");
               return with_open_save(call.session,
                                     [&](OpenSave& save) { return team_ranks_reply(*save.conn, program_id); });
             }});
  table.add({"league_team_stats", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // An omitted season is passed on as an empty optional, because the current year
               // that replaces it is stored in the save and known only once that is open.
               const std::optional<std::int64_t> season = call.args.optional_i64("season");
               return with_open_save(call.session, [&](OpenSave& save) {
                 return league_team_stats_reply(*save.conn, season);
               });
             }});
  // Takes no season argument; team_stats_reply reads the year from the save.
  table.add({"team_stats", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program_id = call.args.i64("programId");
               return with_open_save(call.session,
                                     [&](OpenSave& save) { return team_stats_reply(*save.conn, program_id); });
             }});
}

}  // namespace hm::app
