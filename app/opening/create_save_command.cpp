#include <filesystem>
#include <future>
#include <string>
#include <system_error>

#include <boost/json/value.hpp>
#include <SQLiteCpp/Database.h>

#include "app/db/save_db.hpp"
#include "app/game_state/game_state.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/save/rules_json.hpp"
#include "app/saves/new_save.hpp"
#include "app/opening/fill_new_save.hpp"
#include "app/opening/open_save_slot.hpp"
#include "app/opening/save_commands.hpp"
#include "app/saves/refused_saves.hpp"
#include "app/saves/save_files.hpp"
#include "app/saves/save_in_progress.hpp"
#include "app/universes/folder_files.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/universes/universe_json.hpp"
#include "engine/universe/problem.hpp"
#include "engine/universe/slug.hpp"
#include "engine/universe/unicode_text.hpp"
#include "engine/universe/validate.hpp"

namespace hm::app {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

json::value create_save(CommandCall& call) {
  const std::string name_arg = call.args.text("name");
  const bool default_universe = call.args.optional_value("universe").is_null();
  const engine::Universe universe =
      default_universe ? load_default_universe() : call.args.read("universe", deserialize_universe);
  const bool default_rules = call.args.optional_value("rules").is_null();
  const Rules rules = default_rules ? Rules{} : call.args.read("rules", deserialize_rules);

  const fs::path folder = saves_dir(call.platform);
  if (auto problem = engine::validate_universe(universe)) throw AppError::message(engine::format_problem(*problem));
  if (auto broken = check_new_save_rules(rules, universe.programs.size())) throw AppError::message(*broken);

  const std::string name(engine::trim_unicode(name_arg));
  const std::optional<std::string> id = engine::slugify(name);
  if (!id) throw AppError::save_name_empty();
  // Each letter of the id comes from one of the name, so a name within the limit always fits.
  const std::size_t longest = longest_save_id(folder);
  if (id->size() > longest) throw AppError::message(save_name_too_long_text(longest));
  const fs::path path = save_file_path(folder, *id);
  if (name_taken(path)) throw AppError::save_name_taken(name);

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw AppError::file(ec.message());
  // Asked again now that the folder is there: only then can the file system judge the name.
  if (name_taken(path)) throw AppError::save_name_taken(name);

  // The world's draws need no database: they are made while the save's schema is laid out.
  const auto seed = static_cast<std::int64_t>(new_save_seed_now());
  std::future<NewWorld> world = std::async(std::launch::async, [&] { return plan_new_world(universe, rules, seed); });
  SaveInProgress building(path);
  fill_new_save(building.db(), name, rules, seed, world.get());
  if (!building.finish()) throw AppError::save_name_taken(name);
  clear_refused_save(path);

  std::unique_ptr<SQLite::Database> conn = open_save_db(path);
  json::value state = build_game_state(*conn, *id);
  // Written whole a moment ago: its pages need no check.
  install_open_save(call.session, *id, std::move(conn), false);
  return state;
}

}  // namespace

void add_create_save_command(CommandTable& table) {
  table.add({"create_save", true, CommandThread::Pool, create_save});
}

}  // namespace hm::app
