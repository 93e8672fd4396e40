// Storing a universe as a new folder of the library (saving and importing share it).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/universes/library.hpp"
#include "engine/universe/universe.hpp"

namespace hm::app {

// Validates the universe, refuses a name another universe has (ASCII case ignored,
// shipped ones included), picks the id (its slug, then slug-2, slug-3, ... past shipped ids
// and taken names) and writes universe.json, conferences.csv and programs.csv. Throws the
// command error of the first failing step.
UniverseSummary write_universe_folder(const std::filesystem::path& library, const engine::Universe& universe);

// The first of base, base-2, base-3, ... that is no shipped id (when `avoid_shipped`) and
// names nothing in the library.
std::string free_universe_id(const std::filesystem::path& library, std::string_view base, bool avoid_shipped);

// Writes one library file whole (temporary name and rename); failures are file errors.
void write_library_file(const std::filesystem::path& path, std::string_view text);

// Creates a folder and any missing folder above it; failures are file errors.
void create_library_folder(const std::filesystem::path& path);

}  // namespace hm::app
