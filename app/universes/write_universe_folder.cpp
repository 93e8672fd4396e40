/*
 * Stores a universe as a new folder and holds the helpers for choosing a free id and writing
 * library files. Everything that can be refused is checked before the first folder is made, so a
 * refused universe leaves the disk untouched. The helpers turn file system failures into
 * AppErrors.
 */
#include "app/universes/write_universe_folder.hpp"

#include "app/lib/app_error.hpp"
#include "app/services/files.hpp"
#include "app/universes/folder_files.hpp"
#include "app/universes/meta_json.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/slug.hpp"
#include "engine/universe/unicode_text.hpp"
#include "engine/universe/universe_files.hpp"
#include "engine/universe/validate.hpp"

namespace hm::app {

namespace fs = std::filesystem;

std::string free_universe_id(const fs::path& library, std::string_view base, bool avoid_shipped) {
  std::string candidate(base);
  // The bare base is tried first and the counter starts at 2: with "east" and "east-2" taken, the
  // third candidate "east-3" is returned.
  for (unsigned counter = 2;; ++counter) {
    const bool shipped = avoid_shipped && engine::is_builtin_id(candidate);
    if (!shipped && !name_taken(library / candidate)) return candidate;
    candidate = std::string(base) + "-" + std::to_string(counter);
  }
}

// Only file system errors are translated; any other exception passes through as it is.
void write_library_file(const fs::path& path, std::string_view text) {
  try {
    write_file_atomic(path, text);
  } catch (const fs::filesystem_error& e) {
    throw AppError::file(e.code().message());
  }
}

void create_library_folder(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) throw AppError::file(ec.message());
}

UniverseSummary write_universe_folder(const fs::path& library, const engine::Universe& universe) {
  if (auto problem = engine::validate_universe(universe)) {
    throw AppError::message(engine::format_problem(*problem));
  }
  const std::optional<std::string> slug = engine::slugify(universe.name);
  // A name can be valid and still give no slug, and then there is nothing to name the folder with.
  if (!slug) throw AppError::message("the universe name needs a letter or number");

  // Names are compared apart from ids, because a free id can be found for a repeated name just by
  // adding a suffix.
  for (const UniverseSummary& row : list_universe_library(library)) {
    if (engine::ascii_iequal(row.name, universe.name)) {
      throw AppError::message("a universe named \"" + universe.name + "\" already exists");
    }
  }

  const std::string id = free_universe_id(library, *slug, true);
  const fs::path folder = library / id;
  create_library_folder(folder);
  write_library_file(folder / engine::kUniverseJsonFile, write_meta_json(universe.name, universe.naming));
  write_library_file(folder / engine::kConferencesFile, engine::write_conferences_csv(universe.conferences));
  write_library_file(folder / engine::kProgramsFile, engine::write_programs_csv(universe.programs));
  // The summary comes from the universe in memory; the files aren't read back.
  return summarize_universe(id, universe);
}

}  // namespace hm::app
