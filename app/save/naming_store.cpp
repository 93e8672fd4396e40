/*
 * Loads the save's naming, choosing built-in names by universe when none is stored. Otherwise it
 * parses the stored text, fills gaps for the real-world universe and reads the result.
 */
#include "app/save/naming_store.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/lib/args.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_text.hpp"
#include "app/save/naming_json.hpp"

namespace hm::app {

namespace json = boost::json;

engine::Naming load_naming(SQLite::Database& db) {
  SQLite::Statement query(db, "SELECT naming, universe FROM game WHERE id = 1");
  if (!query.executeStep()) throw AppError::database(kNoRowsText);
  const std::optional<std::string> text = column_optional_text(query, 0);
  const std::optional<std::string> universe = column_optional_text(query, 1);
  query.reset();

  // A NULL universe counts as not the real world.
  const bool real_world = universe && *universe == engine::kRealWorldUniverse;
  if (!text) return real_world ? engine::real_naming() : engine::default_naming();

  try {
    json::value stored = parse_json_text(*text);
    // Keys the stored object holds keep the stored values, whatever they are.
    if (json::object* o = stored.if_object(); o != nullptr && real_world) {
      const json::object real = serialize_naming(engine::real_naming());
      for (const auto& member : real) {
        if (!o->contains(member.key())) o->emplace(member.key(), member.value());
      }
    }
    return read_naming_value(stored);
  } catch (const ArgTypeError& e) {
    throw AppError::damaged(e.what());
  }
}

}  // namespace hm::app
