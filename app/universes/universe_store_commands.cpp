/*
 * Implements the two commands that store a universe, one from a complete universe object and one
 * from a name with a set of files. Each reads its arguments, hands them with the library's path to
 * the function that does the work, and replies with the summary of the stored universe.
 */
#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/universes/import_universe.hpp"
#include "app/universes/library.hpp"
#include "app/universes/universe_commands.hpp"
#include "app/universes/universe_json.hpp"
#include "app/universes/write_universe_folder.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::value save_universe(CommandCall& call) {
  // Passing the deserializer to the argument reader lets a type error name the argument it came
  // from.
  const engine::Universe universe = call.args.read("universe", deserialize_universe);
  return serialize_universe_summary(write_universe_folder(universes_dir(call.platform), universe));
}

json::value import_universe(CommandCall& call) {
  // The name is read before the files, so when both are bad the name is the one reported.
  const std::string name = call.args.text("name");
  const std::vector<ImportFile> files = call.args.read("files", deserialize_import_files);
  return serialize_universe_summary(import_universe_files(universes_dir(call.platform), name, files));
}

}  // namespace

void add_universe_store_commands(CommandTable& table) {
  table.add({"save_universe", false, CommandThread::Pool, save_universe});
  table.add({"import_universe", false, CommandThread::Pool, import_universe});
}

}  // namespace hm::app
