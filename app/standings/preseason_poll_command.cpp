// preseason_poll: a year's frozen poll (the current year's when none is given) with each
// program's season before.
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/standings/preseason_rankings.hpp"
#include "app/standings/standings_commands.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Builds the row in one pass, leaving the previous season for last because it may be missing.
json::object serialize_poll_row(const PollRow& r) {
  json::object o;
  o["rank"] = r.rank;
  o["program_id"] = r.program_id;
  o["school"] = r.school;
  o["conference"] = r.conference;
  o["prestige"] = r.prestige;
  o["power"] = r.power;
  serialize_units(o, r.units);
  // A program without a season before still gets the key, set to null, so readers can rely on it
  // being present.
  if (!r.last) {
    o["last"] = nullptr;
    return o;
  }
  json::object last;
  last["w"] = r.last->w;
  last["l"] = r.last->l;
  last["rpi_rank"] = optional_json(r.last->rpi_rank);
  serialize_finish(last, "finish", r.last->finish);
  o["last"] = std::move(last);
  return o;
}

}  // namespace

void add_preseason_poll_command(CommandTable& table) {
  table.add({"preseason_poll", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // Read before the save is opened, so the value is captured by the inner function.
               const std::optional<std::int64_t> year = call.args.optional_i64("year");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 // The game row is loaded only when no year was given.
                 const std::int64_t poll_year = year ? *year : load_game_row(*save.conn).year;
                 json::array out;
                 // Rows arrive in rank order and are written in that order; a year without a
                 // frozen poll gives an empty array.
                 for (const PollRow& r : load_poll_rows(*save.conn, poll_year)) {
                   out.push_back(serialize_poll_row(r));
                 }
                 return out;
               });
             }});
}

}  // namespace hm::app
