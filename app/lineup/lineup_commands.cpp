// The lineup commands: lineup, save_lineup, reset_lineup and auto_depth, on the user's
// program. The views are built under the session lock and written after it.
#include <variant>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/lineup/card_check.hpp"
#include "app/lineup/card_json.hpp"
#include "app/lineup/card_store.hpp"
#include "app/lineup/game_roster.hpp"
#include "app/lineup/lineup_view.hpp"
#include "app/lineup/lineup_view_json.hpp"
#include "app/save/game_row.hpp"
#include "engine/staff/depth_chart.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Every check before anything is written; the first failure is the command's error.
void save_card(SQLite::Database& db, std::int64_t user, const Card& card) {
  // Throws "no roster" first when the program has no rostered player, so the checks below have
  // players to work on.
  const engine::GameRoster roster = load_program_roster(db, user);
  // The result holds either a problem text or a checked card. Only the problem matters here: the
  // card is stored as the user sent it, and build_lineup_view checks it again when it reads it
  // back.
  const auto checked = validate_lineup_card(card, roster);
  if (const auto* problem = std::get_if<std::string_view>(&checked)) {
    throw AppError::fixed(std::string(*problem));
  }
  if (const auto problem = check_depth_entries(card, roster)) {
    throw AppError::fixed(std::string(*problem));
  }
  store_lineup_card(db, user, card);
}

// Works out the staff's depth chart for an order that need not be saved. checked_lineup turns the
// player ids into engine slots or a problem text, auto_depth_chart picks from those slots, and
// depth_entries brings the result back to the card's own form.
std::vector<Depth> staff_depth(SQLite::Database& db, std::int64_t user,
                               const std::vector<Slot>& order) {
  const engine::GameRoster roster = load_program_roster(db, user);
  const auto lineup = checked_lineup(order, roster);
  if (const auto* problem = std::get_if<std::string_view>(&lineup)) {
    throw AppError::fixed(std::string(*problem));
  }
  // A problem text has already thrown above, so the variant holds the slots here.
  const auto& slots = std::get<std::vector<engine::LineupSlot>>(lineup);
  return depth_entries(roster.hitters, engine::auto_depth_chart(roster.hitters, slots));
}

// The user's lineup view after `change` (when given) ran on the open save.
template <class Change>
json::value view_reply(CommandCall& call, Change change) {
  const LineupView view = with_open_save(call.session, [&](OpenSave& save) {
    SQLite::Database& db = *save.conn;
    // The program comes from the open save's game row; none of these commands takes a program id
    // from its arguments.
    const std::int64_t user = require_user_program(load_game_row(db));
    // The change runs before the view is built, so the reply shows its result. If it throws, no
    // view is built and the error becomes the reply.
    change(db, user);
    return build_lineup_view(db, user);
  });
  return serialize_lineup_view(view);
}

}  // namespace

void register_lineup_commands(CommandTable& table) {
  table.add({"lineup", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // A plain read: the change does nothing and the view shows the save as it stands.
               return view_reply(call, [](SQLite::Database&, std::int64_t) {});
             }});
  table.add({"save_lineup", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // Read before the save is opened, so malformed arguments fail without touching it.
               // The lambda may hold the card by reference because view_reply has finished with it
               // before it returns.
               const Card card = call.args.read("card", read_card);
               return view_reply(call, [&](SQLite::Database& db, std::int64_t user) {
                 save_card(db, user, card);
               });
             }});
  // With the rows gone, the view finds no saved card, so it comes back with custom false and the
  // staff's card in force.
  table.add({"reset_lineup", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return view_reply(call, [](SQLite::Database& db, std::int64_t user) {
                 delete_lineup_card(db, user);
               });
             }});
  // Writes nothing and replies with the depth rows alone, not the whole view. A user who wants to
  // keep them sends them back in the card of save_lineup.
  table.add({"auto_depth", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::vector<Slot> order = call.args.read("order", read_slots);
               const std::vector<Depth> depth = with_open_save(call.session, [&](OpenSave& save) {
                 SQLite::Database& db = *save.conn;
                 return staff_depth(db, require_user_program(load_game_row(db)), order);
               });
               return serialize_depth_list(depth);
             }});
}

}  // namespace hm::app
