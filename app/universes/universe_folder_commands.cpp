/*
 * Implements the commands that work on the library's folders: opening one in the platform's
 * viewer, deleting one and adding the sample league. Each finds the library through the call's
 * platform and turns failures into AppErrors for the caller. Deleting checks the whole folder
 * before it removes the first file, and adding writes the sample's texts unchanged, then reads the
 * folder back to build its reply.
 */
#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/platform.hpp"
#include "app/universes/library.hpp"
#include "app/universes/meta_json.hpp"
#include "app/universes/universe_commands.hpp"
#include "app/universes/write_universe_folder.hpp"
#include "engine/panic.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/slug.hpp"
#include "engine/universe/unicode_text.hpp"
#include "engine/universe/universe_files.hpp"

namespace hm::app {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

constexpr std::string_view kNotInLibrary = "that universe isn't in the library";

json::value show_universe_files(CommandCall& call) {
  const std::string id = call.args.text("id");
  const fs::path library = universes_dir(call.platform);
  // The id is checked before anything on disk is touched.
  const bool shipped = engine::is_builtin_id(id);
  // A shipped universe has no folder of its own, so the library itself is opened for it.
  const fs::path folder = shipped ? library : find_universe_folder(library, id);
  // The library may not exist yet, and for a shipped id it is the very folder about to be opened.
  create_library_folder(library);
  std::error_code ec;
  if (!shipped && !fs::is_directory(folder, ec)) throw AppError::message(std::string(kNotInLibrary));
  call.platform.open_path(folder);
  return nullptr;
}

// The comparison is exact, so a name that differs only in case counts as another file and stops a
// deletion.
bool is_universe_file_name(const std::string& name) {
  return name == engine::kUniverseJsonFile || name == engine::kProgramsFile || name == engine::kConferencesFile;
}

// Removes the folder only when it holds nothing but universe files; every entry is looked
// at before anything is removed.
json::value delete_universe(CommandCall& call) {
  const std::string id = call.args.text("id");
  const fs::path folder = find_universe_folder(universes_dir(call.platform), id);

  std::error_code ec;
  // symlink_status doesn't follow a link, which lets a linked folder be told from a real one
  // below.
  const fs::file_status status = fs::symlink_status(folder, ec);
  // An id too long to name a folder names none of the library.
  if (status.type() == fs::file_type::not_found || ec == std::errc::filename_too_long) {
    throw AppError::message(std::string(kNotInLibrary));
  }
  // A folder linked into the library goes as a link: what it points to is not ours to remove.
  if (fs::is_symlink(status)) {
    // Removing a link deletes the link alone and leaves its target as it was.
    fs::remove(folder, ec);
    if (ec) throw AppError::file(ec.message());
    return nullptr;
  }
  fs::directory_iterator it(folder, ec);
  if (ec) throw AppError::file(ec.message());
  std::vector<fs::path> files;
  // A failed increment sets ec and turns the iterator into the end iterator, so the loop stops
  // quietly and the check after it reports the error.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code status_ec;
    // A status that can't be read counts as not regular, so the deletion is refused. A subfolder
    // that bears the name of a universe file is refused too.
    const bool regular = fs::is_regular_file(entry.status(status_ec));
    if (!is_universe_file_name(entry.path().filename().string()) || !regular) {
      throw AppError::message("that folder holds other files; remove it by hand");
    }
    files.push_back(entry.path());
  }
  if (ec) throw AppError::file(ec.message());

  for (const fs::path& file : files) {
    fs::remove(file, ec);
    if (ec) throw AppError::file(ec.message());
  }
  // remove takes away a folder only when it is empty, so a file that appeared since the listing
  // makes this fail instead of being lost.
  fs::remove(folder, ec);
  if (ec) throw AppError::file(ec.message());
  return nullptr;
}

json::value add_sample_universe(CommandCall& call) {
  const fs::path library = universes_dir(call.platform);
  const engine::UniverseTexts texts = engine::sample_league_texts();
  std::variant<Meta, std::string> meta = parse_meta(texts.universe_json);
  HM_ASSERT(meta.index() == 0, "the sample universe.json is valid");
  const std::string& name = std::get<Meta>(meta).name;

  // Adding the sample again returns the row already there and writes nothing. Built-in rows are
  // passed over, since only a universe stored in the library counts as the added sample.
  for (const UniverseSummary& row : list_universe_library(library)) {
    if (!row.builtin && engine::ascii_iequal(row.name, name)) return serialize_universe_summary(row);
  }

  const std::optional<std::string> slug = engine::slugify(name);
  HM_ASSERT(slug.has_value(), "the sample league has an id");
  // Shipped ids aren't avoided here, so only an entry already in the library pushes the id on to a
  // numbered suffix.
  const std::string id = free_universe_id(library, *slug, false);
  const fs::path folder = library / id;
  create_library_folder(folder);
  write_library_file(folder / engine::kUniverseJsonFile, texts.universe_json);
  write_library_file(folder / engine::kConferencesFile, texts.conferences_csv);
  write_library_file(folder / engine::kProgramsFile, texts.programs_csv);

  // Loading the new folder proves that the written files can be read, and the summary then
  // describes what is on disk.
  std::variant<engine::Universe, std::string> loaded = load_universe_folder(folder);
  if (auto* error = std::get_if<std::string>(&loaded)) throw AppError::message(*error);
  return serialize_universe_summary(summarize_universe(id, std::get<engine::Universe>(loaded)));
}

}  // namespace

void add_universe_folder_commands(CommandTable& table) {
  table.add({"show_universe_files", false, CommandThread::Pool, show_universe_files});
  table.add({"delete_universe", false, CommandThread::Pool, delete_universe});
  table.add({"add_sample_universe", false, CommandThread::Pool, add_sample_universe});
}

}  // namespace hm::app
