#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hm::app {

// Writes the whole text to a working file beside the target and renames it over the
// target, so a crash never leaves half a file. The working file is new: its name is the
// target's with ".tmp-" and random letters, created only where nothing is (no link is
// followed, no file is reused), and removed on any failure. A link at the target is
// replaced, never written through. Throws std::filesystem::filesystem_error.
void write_file_atomic(const std::filesystem::path& target, std::string_view text);
// The same with the working file named `working_stem` and kWorkingLetters random letters,
// for a target whose name leaves no room for the usual one.
inline constexpr std::size_t kWorkingLetters = 6;
void write_file_atomic(const std::filesystem::path& target, std::string_view text,
                       const std::filesystem::path& working_stem);

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> read_file_bytes(const std::filesystem::path& path);
// The whole file as bytes when it is a regular file of at most max_bytes, not reached
// through a link at its name; nothing otherwise. Never waits on a FIFO or a device.
std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t max_bytes);

bool is_valid_utf8(std::string_view text);

}  // namespace hm::app
