/*
 * Builds a Universe from texts compiled into the program, in three steps that each panic on
 * failure. The metadata is read first because the CSV parser takes the universe's name from it,
 * and validation comes last so that it sees the finished universe.
 */
#include "app/universes/shipped_loader.hpp"

#include "app/universes/meta_json.hpp"
#include "engine/panic.hpp"
#include "engine/universe/universe_files.hpp"
#include "engine/universe/validate.hpp"

namespace hm::app {

engine::Universe load_shipped_universe(const engine::ShippedUniverse& entry) {
  std::variant<Meta, std::string> meta = parse_meta(entry.texts.universe_json);
  if (auto* error = std::get_if<std::string>(&meta)) HM_PANIC("shipped metadata is valid: " + *error);
  Meta& m = std::get<Meta>(meta);
  engine::OrProblem<engine::Universe> parsed =
      engine::parse_universe_files(m.name, entry.texts.programs_csv, entry.texts.conferences_csv);
  if (auto* problem = std::get_if<engine::Problem>(&parsed)) {
    HM_PANIC("shipped universe is valid: " + engine::debug_problem(*problem));
  }
  engine::Universe u = std::move(std::get<engine::Universe>(parsed));
  // The CSV parser is given only the name, so the naming has to be moved in here, before
  // validate_universe runs.
  u.naming = std::move(m.naming);
  if (auto problem = engine::validate_universe(u)) {
    HM_PANIC("shipped names are valid: " + engine::debug_problem(*problem));
  }
  return u;
}

engine::Universe load_default_universe() {
  const engine::ShippedUniverse* entry = engine::find_shipped_universe(engine::kDefaultUniverseId);
  HM_ASSERT(entry != nullptr, "the default universe is shipped");
  return load_shipped_universe(*entry);
}

}  // namespace hm::app
