#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hm::app {

struct CrashReportEntry {
  std::uint64_t time;
  std::filesystem::path path;
};

// The report text: title and version, "<kind>: <message>", "When: ", "System: ", a blank
// line and the detail, each line ended by LF. A message past 4 KiB keeps its start, and a
// detail past 60 KiB its first 16 KiB and its last 44 KiB (a panic's stack trace), cut
// between whole lines where it can; a note in the text tells how many bytes were left out.
std::string build_crash_report(const std::string& kind, const std::string& message,
                               const std::string& detail);

// Writes the report as crash-<unix>[-n].txt in the logs folder and keeps the newest ten.
// Throws AppError: "logs aren't available yet" or a File error.
std::filesystem::path write_crash_report(const std::string& text);

// The report time from an entry's name (crash-<u64>..., stem rules), or nothing.
std::optional<std::uint64_t> parse_crash_file_name(const std::filesystem::path& path);

// The folder's reports by time, then by path; empty when the folder cannot be read.
std::vector<CrashReportEntry> list_crash_reports(const std::filesystem::path& folder);

// Parses an unsigned 64-bit decimal number with an optional leading '+'.
std::optional<std::uint64_t> parse_u64(std::string_view text);

inline constexpr std::size_t kKeptCrashReports = 10;

}  // namespace hm::app
