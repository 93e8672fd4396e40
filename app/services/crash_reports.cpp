#include "app/services/crash_reports.hpp"

#include <algorithm>
#include <fstream>

#include "app/lib/app_error.hpp"
#include "app/services/app_log.hpp"
#include "app/services/files.hpp"

namespace hm::app {

namespace fs = std::filesystem;

namespace {

std::string file_stem(const std::string& name) {
  auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

constexpr std::size_t kMaxMessageBytes = 4u << 10;
constexpr std::size_t kDetailHeadBytes = 16u << 10;
constexpr std::size_t kDetailTailBytes = 44u << 10;

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of a head of at most `limit` bytes: after its last line break when that leaves
// most of it, else on a character boundary.
std::size_t head_end(const std::string& text, std::size_t limit) {
  const std::size_t line = text.rfind('\n', limit - 1);
  if (line != std::string::npos && line + 1 >= limit / 2) return line + 1;
  std::size_t end = limit;
  while (end > 0 && is_continuation(text[end])) --end;
  return end;
}

// The start of a tail of at most `limit` bytes: at the start of a line when that keeps
// most of it, else on a character boundary.
std::size_t tail_start(const std::string& text, std::size_t limit) {
  const std::size_t from = text.size() - limit;
  const std::size_t line = text.find('\n', from);
  if (line != std::string::npos && line + 1 - from <= limit / 2) return line + 1;
  std::size_t start = from;
  while (start < text.size() && is_continuation(text[start])) ++start;
  return start;
}

std::string cut_note(std::size_t bytes) { return "[" + std::to_string(bytes) + " bytes cut from this report]"; }

std::string capped_message(const std::string& message) {
  if (message.size() <= kMaxMessageBytes) return message;
  std::size_t end = kMaxMessageBytes;
  while (end > 0 && is_continuation(message[end])) --end;
  return message.substr(0, end) + " " + cut_note(message.size() - end);
}

// The head (where the failure is named) and the tail (where a panic's stack trace is)
// around a note of what was left out.
std::string capped_detail(const std::string& detail) {
  if (detail.size() <= kDetailHeadBytes + kDetailTailBytes) return detail;
  const std::size_t head = head_end(detail, kDetailHeadBytes);
  const std::size_t tail = tail_start(detail, kDetailTailBytes);
  std::string out = detail.substr(0, head);
  if (!out.empty() && out.back() != '\n') out += '\n';
  out += cut_note(tail - head) + "\n";
  out.append(detail, tail, std::string::npos);
  return out;
}

}  // namespace

std::optional<std::uint64_t> parse_u64(std::string_view t) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    auto d = static_cast<std::uint64_t>(c - '0');
    if (v > (UINT64_MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

std::string build_crash_report(const std::string& kind, const std::string& message,
                               const std::string& detail) {
  std::string when = utc_timestamp();
  return "Hallowmark: College Baseball " HM_VERSION "\n" + kind + ": " + capped_message(message) + "\nWhen: " +
         when + "\nSystem: linux x86_64\n\n" + capped_detail(detail) + "\n";
}

std::optional<std::uint64_t> parse_crash_file_name(const fs::path& path) {
  std::string name = path.filename().string();
  std::string stem = file_stem(name);
  if (!is_valid_utf8(stem) || stem.size() < 6 || stem.compare(0, 6, "crash-") != 0)
    return std::nullopt;
  std::string rest = stem.substr(6);
  return parse_u64(std::string_view(rest).substr(0, rest.find('-')));
}

std::vector<CrashReportEntry> list_crash_reports(const fs::path& folder) {
  std::vector<CrashReportEntry> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return out;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (auto t = parse_crash_file_name(it->path())) out.push_back({*t, it->path()});
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    if (a.time != b.time) return a.time < b.time;
    return a.path < b.path;
  });
  return out;
}

fs::path write_crash_report(const std::string& text) {
  auto dir = logs_dir();
  if (!dir) throw AppError::fixed("logs aren't available yet");
  std::error_code ec;
  fs::create_directories(*dir, ec);
  if (ec) throw AppError::file(ec.message());
  fs::path candidate = *dir / ("crash-" + std::to_string(unix_now()) + ".txt");
  for (std::uint64_t n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = *dir / ("crash-" + std::to_string(unix_now()) + "-" + std::to_string(n) + ".txt");
  }
  try {
    write_file_atomic(candidate, text);
  } catch (const fs::filesystem_error& e) {
    throw AppError::file(e.code().message());
  }
  // Every entry named like a report counts toward the ten, whatever its kind; one that
  // cannot be removed (a folder with content, say) still counts as gone.
  const std::vector<CrashReportEntry> reports = list_crash_reports(*dir);
  for (std::size_t i = 0; reports.size() - i > kKeptCrashReports; ++i) fs::remove(reports[i].path, ec);
  return candidate;
}

}  // namespace hm::app
