// history_timeline, leaders and leaderboard: the league's story by season and its stat
// leaders. Read-only.
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/records/history_timeline.hpp"
#include "app/records/leaders.hpp"
#include "app/records/scope_span_json.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Both board commands end here: no filter asks for every board cut to ten rows, a filter for one
// board whole. The game row is loaded inside the open save, so the current year and the boards
// come through the same connection.
std::string leaders_reply(Session& session, const engine::Span& span, const engine::Scope& scope,
                          const std::optional<StatFilter>& filter) {
  return with_open_save(session, [&](OpenSave& save) -> std::string {
    const GameRow game = load_game_row(*save.conn);
    // The groups are a temporary that lives until the text is written. Names and schools in the
    // rows are views into its texts, so only the finished string may leave this call.
    return write_leader_groups(compute_leaders(*save.conn, span, scope, game.year, filter));
  });
}

}  // namespace

void register_records_commands(CommandTable& table) {
  table.add({"history_timeline", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 return serialize_timeline(build_history_timeline(*save.conn));
               });
             }});
  // The JSON handler slot is nullptr for the two board commands; the function in the last slot
  // returns the reply as text already serialized.
  table.add({"leaders", true, CommandThread::Pool, nullptr, CommandAccess::Write, [](CommandCall& call) {
               // Arguments are read before the save is asked for, so a malformed span or scope
               // fails first.
               const engine::Span span = call.args.read("span", deserialize_span);
               const engine::Scope scope = call.args.read("scope", deserialize_scope);
               return leaders_reply(call.session, span, scope, std::nullopt);
             }});
  table.add({"leaderboard", true, CommandThread::Pool, nullptr, CommandAccess::Write, [](CommandCall& call) {
               const engine::Span span = call.args.read("span", deserialize_span);
               const engine::Scope scope = call.args.read("scope", deserialize_scope);
               StatFilter filter{call.args.text("stat"), false};
               filter.pitching = call.args.boolean("pitching");
               return leaders_reply(call.session, span, scope, filter);
             }});
}

}  // namespace hm::app
