// The universe library: the folder `universes` of the data folder, one sub-folder per user
// universe named by its id. Nothing is kept in memory; every call reads the folder as it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <boost/json/fwd.hpp>

#include "engine/universe/universe.hpp"

namespace hm::app {

class Platform;

// One row of the library listing, and the reply of every command that writes a universe.
struct UniverseSummary {
  std::string id;
  std::string name;
  bool builtin = false;
  std::uint64_t programs = 0;
  std::uint64_t conferences = 0;
  std::optional<std::string> error;  // why a user universe cannot be used

  bool operator==(const UniverseSummary&) const = default;
};

// {id, name, builtin, programs, conferences, error}, error null when absent.
boost::json::value serialize_universe_summary(const UniverseSummary& summary);

// The data folder joined with "universes"; not created here. Throws the resolver's error.
std::filesystem::path universes_dir(const Platform& platform);

// library/id for an id that is its own slug and no shipped id; else the message error
// "that universe isn't in the library". Never touches the file system, and keeps
// separators, "..", and upper case out of the path.
std::filesystem::path find_universe_folder(const std::filesystem::path& library, std::string_view id);

// The name of a possibly broken folder: its universe.json's name when that reads, else the
// folder's own name when it is UTF-8, else "".
std::string universe_folder_name(const std::filesystem::path& folder);

// The folder's checked universe, or the one line of text that keeps it from being used.
std::variant<engine::Universe, std::string> load_universe_folder(const std::filesystem::path& folder);

UniverseSummary summarize_universe(std::string_view id, const engine::Universe& universe);

// The four shipped universes in table order, then every user folder (readable or broken)
// sorted by lower-cased name, ties in listing order. A missing library lists the four
// alone; a library that cannot be listed is a file error.
std::vector<UniverseSummary> list_universe_library(const std::filesystem::path& library);

}  // namespace hm::app
