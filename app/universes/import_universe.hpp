// Building a universe from files the user picked: the page sends their names and texts,
// never paths, so nothing outside the library is opened.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/universes/library.hpp"

namespace hm::app {

struct ImportFile {
  std::string name;  // as the page reports it
  std::string text;  // the whole content
};

inline constexpr std::size_t kMaxImportFileBytes = 4'194'304;

// An array of {name, text} objects; throws ArgTypeError with the reader's text.
std::vector<ImportFile> deserialize_import_files(const boost::json::value& value);

// Tells the files apart (universe.json by its name; CSV files by their header row), reads
// the universe with the typed name and stores it through write_universe_folder. Throws the
// command error of the first failure.
UniverseSummary import_universe_files(const std::filesystem::path& library, std::string_view name,
                                      const std::vector<ImportFile>& files);

}  // namespace hm::app
