#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hm::app {

// Writes the whole text to a temporary name beside the target and renames it into place,
// so a crash never leaves half a file. Throws std::filesystem::filesystem_error.
void write_file_atomic(const std::filesystem::path& target, std::string_view text);
// The same through the temporary name `working`, for a target whose name leaves no room
// for the usual one; one writer at a time.
void write_file_atomic(const std::filesystem::path& target, std::string_view text,
                       const std::filesystem::path& working);

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> read_file_bytes(const std::filesystem::path& path);

bool is_valid_utf8(std::string_view text);

}  // namespace hm::app
