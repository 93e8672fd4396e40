// Reading the files of a universe folder with the reason a read failed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

namespace hm::app {

// The whole file as UTF-8 text, or why it could not be had: the operating system's error
// text, or "stream did not contain valid UTF-8".
std::variant<std::string, std::string> read_utf8_file(const std::filesystem::path& path);

// True when the path's metadata can be read (links followed): the file "exists".
bool path_exists(const std::filesystem::path& path);

// True when anything, even a dangling link, has that name; the File error when the file
// system cannot tell (a name too long for it, say).
bool name_taken(const std::filesystem::path& path);

}  // namespace hm::app
