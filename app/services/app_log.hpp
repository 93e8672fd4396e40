#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hm::app {

// Appends "[<UTC time>] <message>\n" to logs/app.log; never fails from the caller's view.
// Past 1,000,000 bytes the file first moves to app.old.log.
void write_app_log(std::string_view message);

// The data folder joined with "logs", or nothing before the data folder is recorded.
std::optional<std::filesystem::path> logs_dir();

// Whole seconds since 1970 (0 for a clock before it).
std::uint64_t unix_now();

// "YYYY-MM-DD HH:MM:SS UTC" of the given Unix time, and of now.
std::string utc_time_text(std::uint64_t unix_seconds);
std::string utc_timestamp();

inline constexpr std::uintmax_t kLogRollBytes = 1'000'000;

}  // namespace hm::app
