/*
 * Registers two commands that answer from the whole saves folder rather than from an open save:
 * each handler finds the folder through the call's platform, gathers its rows and returns them as
 * a JSON array, empty when there are none.
 */
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/saves/career_pennants.hpp"
#include "app/saves/save_files.hpp"
#include "app/saves/save_list.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::value list_saves(CommandCall& call) {
  json::array out;
  for (const SaveRow& row : list_saves_in(saves_dir(call.platform))) out.push_back(serialize_save_row(row));
  return json::value(std::move(out));
}

json::value career_pennants(CommandCall& call) {
  json::array out;
  for (const Pennant& p : collect_career_pennants(saves_dir(call.platform))) out.push_back(serialize_pennant(p));
  return json::value(std::move(out));
}

}  // namespace

void add_save_list_commands(CommandTable& table) {
  table.add({"list_saves", false, CommandThread::Pool, list_saves});
  table.add({"career_pennants", false, CommandThread::Pool, career_pennants});
}

}  // namespace hm::app
