/*
 * Lists the universe library and loads single universes from it. Loading a folder reads its name,
 * then the programs, conferences and universe.json files in that order, and validates the combined
 * result; the first problem comes back as text and not as an exception. The listing runs that load
 * on each user folder and turns a problem into a row with an error, so one broken folder does not
 * hide the others. Shipped universes come from their own loader and are put ahead of the user
 * rows.
 */
#include "app/universes/library.hpp"

#include <algorithm>

#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/lib/platform.hpp"
#include "app/services/files.hpp"
#include "app/universes/folder_files.hpp"
#include "app/universes/meta_json.hpp"
#include "app/universes/shipped_loader.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/slug.hpp"
#include "engine/universe/unicode_text.hpp"
#include "engine/universe/universe_files.hpp"
#include "engine/universe/validate.hpp"

namespace hm::app {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

// The names of the real naming's awards that a "Real World 2027" file still holding the
// default names is brought up to.
void update_real_world_naming(engine::Naming& naming) {
  const engine::Naming defaults = engine::default_naming();
  const engine::Naming real = engine::real_naming();
  // Each award is compared by itself, so one the user has renamed is kept even when the other is
  // brought up to date.
  if (naming.gold_glove == defaults.gold_glove) naming.gold_glove = real.gold_glove;
  if (naming.silver_slugger == defaults.silver_slugger) naming.silver_slugger = real.silver_slugger;
}

UniverseSummary broken_row(const fs::path& folder, std::string folder_id, std::string error) {
  // The counts are 0 because nothing usable was loaded; the name is looked up again, since the
  // failed load returned only its error.
  return UniverseSummary{std::move(folder_id), universe_folder_name(folder), false, 0, 0, std::move(error)};
}

}  // namespace

json::value serialize_universe_summary(const UniverseSummary& s) {
  json::object out;
  out["id"] = s.id;
  out["name"] = s.name;
  out["builtin"] = s.builtin;
  out["programs"] = s.programs;
  out["conferences"] = s.conferences;
  out["error"] = s.error ? json::value(*s.error) : json::value(nullptr);
  return out;
}

fs::path universes_dir(const Platform& platform) { return platform.app_data_dir() / "universes"; }

fs::path find_universe_folder(const fs::path& library, std::string_view id) {
  if (engine::is_builtin_id(id) || !engine::is_own_slug(id)) {
    throw AppError::message("that universe isn't in the library");
  }
  return library / std::string(id);
}

std::string universe_folder_name(const fs::path& folder) {
  std::variant<std::string, std::string> text = read_utf8_file(folder / engine::kUniverseJsonFile);
  if (text.index() == 0) {
    std::variant<Meta, std::string> meta = parse_meta(std::get<0>(text));
    // A file with an error anywhere yields no Meta, even if its name had already been read, so
    // such a universe appears under its folder name.
    if (auto* m = std::get_if<Meta>(&meta)) return std::move(m->name);
  }
  std::string own = folder.filename().string();
  return is_valid_utf8(own) ? own : std::string();
}

std::variant<engine::Universe, std::string> load_universe_folder(const fs::path& folder) {
  using Result = std::variant<engine::Universe, std::string>;
  // A bad universe.json does not stop the load here, because the name has a fallback; the same
  // file is read again below, where its error is reported. A problem in the CSV files is therefore
  // reported first.
  const std::string name = universe_folder_name(folder);

  std::variant<std::string, std::string> programs = read_utf8_file(folder / engine::kProgramsFile);
  if (programs.index() != 0) return Result(std::in_place_index<1>, "no programs.csv");

  // A conferences.csv that is there but cannot be read must not silently turn into
  // conferences derived from the programs: it is this universe's problem, with the reason.
  std::optional<std::string> conferences;
  const fs::path conferences_path = folder / engine::kConferencesFile;
  if (path_exists(conferences_path)) {
    std::variant<std::string, std::string> text = read_utf8_file(conferences_path);
    if (text.index() != 0) {
      return Result(std::in_place_index<1>, std::string(engine::kConferencesFile) + ": " + std::get<1>(text));
    }
    conferences = std::move(std::get<0>(text));
  }

  engine::OrProblem<engine::Universe> parsed =
      engine::parse_universe_files(name, std::get<0>(programs), conferences);
  if (auto* problem = std::get_if<engine::Problem>(&parsed)) {
    return Result(std::in_place_index<1>, engine::format_problem(*problem));
  }
  engine::Universe universe = std::move(std::get<engine::Universe>(parsed));

  const fs::path meta_path = folder / engine::kUniverseJsonFile;
  if (path_exists(meta_path)) {
    std::variant<std::string, std::string> text = read_utf8_file(meta_path);
    if (text.index() != 0) {
      return Result(std::in_place_index<1>, std::string(engine::kUniverseJsonFile) + ": " + std::get<1>(text));
    }
    std::variant<Meta, std::string> meta = parse_meta(std::get<0>(text));
    if (auto* error = std::get_if<std::string>(&meta)) {
      return Result(std::in_place_index<1>, std::string(engine::kUniverseJsonFile) + ": " + *error);
    }
    Meta& m = std::get<Meta>(meta);
    // Applies to a file with exactly this name, and changes the loaded copy only; the file on disk
    // is not rewritten.
    if (m.name == engine::kRealWorldUniverse) update_real_world_naming(m.naming);
    // Without a universe.json the universe keeps the naming it got from parse_universe_files.
    universe.naming = std::move(m.naming);
  }

  // Runs last so that the check sees the naming from universe.json as well as the programs and
  // conferences.
  if (auto problem = engine::validate_universe(universe)) {
    return Result(std::in_place_index<1>, engine::format_problem(*problem));
  }
  return Result(std::in_place_index<0>, std::move(universe));
}

// `builtin` is fixed to false here, which is why the listing builds the rows of shipped universes
// itself.
UniverseSummary summarize_universe(std::string_view id, const engine::Universe& u) {
  return UniverseSummary{std::string(id), u.name, false, u.programs.size(), u.conferences.size(), std::nullopt};
}

std::vector<UniverseSummary> list_universe_library(const fs::path& library) {
  std::vector<UniverseSummary> users;
  if (path_exists(library)) {
    std::error_code ec;
    fs::directory_iterator it(library, ec);
    if (ec) throw AppError::file(ec.message());
    // When increment fails it sets `ec` and turns the iterator into the end iterator, so the loop
    // just stops; the check after the loop is what tells a failed listing from a finished one.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      const fs::directory_entry& entry = *it;
      const std::string id = entry.path().filename().string();
      // A separate error code: an entry whose status cannot be read counts as no directory and is
      // skipped, without ending the listing.
      std::error_code status_ec;
      const bool is_dir = fs::is_directory(entry.status(status_ec));
      // The slug and shipped-id tests match those of find_universe_folder, so an id listed here as
      // a user universe is also accepted there.
      if (!is_valid_utf8(id) || !is_dir || !engine::is_own_slug(id) || engine::is_builtin_id(id)) continue;
      std::variant<engine::Universe, std::string> loaded = load_universe_folder(entry.path());
      if (auto* error = std::get_if<std::string>(&loaded)) {
        users.push_back(broken_row(entry.path(), id, std::move(*error)));
      } else {
        users.push_back(summarize_universe(id, std::get<engine::Universe>(loaded)));
      }
    }
    if (ec) throw AppError::file(ec.message());
  }

  std::vector<std::pair<std::string, UniverseSummary>> keyed;
  keyed.reserve(users.size());
  // Passing the row through std::move is only a cast; the key is complete before the pair's
  // constructor takes the row, so the name is still there to be lowered.
  for (UniverseSummary& row : users) keyed.emplace_back(engine::unicode_lower(row.name), std::move(row));
  // Keys compare byte by byte, not by a language's rules: a name starting with é sorts after one
  // starting with z.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<UniverseSummary> out;
  out.reserve(engine::kShippedIds.size() + keyed.size());
  for (const engine::ShippedUniverse& entry : engine::shipped_universes()) {
    const engine::Universe u = load_shipped_universe(entry);
    out.push_back(UniverseSummary{std::string(entry.id), u.name, true, u.programs.size(), u.conferences.size(),
                                  std::nullopt});
  }
  for (auto& [key, row] : keyed) out.push_back(std::move(row));
  return out;
}

}  // namespace hm::app
