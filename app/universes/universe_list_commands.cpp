/*
 * Implements the two commands that only read universes: the summary rows of the library and the
 * full content of one universe. A detail request is answered from the compiled-in universes when
 * the id is shipped, otherwise from the folder of that id, and both ways end in
 * serialize_universe, so the page gets one shape.
 */
#include <filesystem>
#include <system_error>

#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/universes/library.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/universes/universe_commands.hpp"
#include "app/universes/universe_json.hpp"

namespace hm::app {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

json::value list_universes(CommandCall& call) {
  json::array out;
  for (const UniverseSummary& row : list_universe_library(universes_dir(call.platform))) {
    out.push_back(serialize_universe_summary(row));
  }
  return out;
}

json::value universe_detail(CommandCall& call) {
  const std::string id = call.args.text("id");
  const auto library = universes_dir(call.platform);
  // Shipped ids are tried first, so a library folder of the same name is never read for them.
  if (const engine::ShippedUniverse* entry = engine::find_shipped_universe(id)) {
    return serialize_universe(load_shipped_universe(*entry));
  }
  const fs::path folder = find_universe_folder(library, id);
  // The library lists folders only; any other id names no universe of it.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw AppError::message("that universe isn't in the library");
  std::variant<engine::Universe, std::string> loaded = load_universe_folder(folder);
  // A folder that exists but doesn't load gives the loader's own text instead of the
  // not-in-library message.
  if (auto* error = std::get_if<std::string>(&loaded)) throw AppError::message(*error);
  return serialize_universe(std::get<engine::Universe>(loaded));
}

}  // namespace

void add_universe_list_commands(CommandTable& table) {
  table.add({"list_universes", false, CommandThread::Pool, list_universes});
  table.add({"universe_detail", false, CommandThread::Pool, universe_detail});
}

}  // namespace hm::app
