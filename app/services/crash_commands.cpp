/*
 * Gives the UI three commands: file a crash report, fetch the newest one not yet dismissed, and
 * dismiss. They share state through the logs folder, where report names carry their time and
 * `acknowledged` holds the time of the last dismissal.
 */
#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/services/app_log.hpp"
#include "app/services/crash_reports.hpp"
#include "app/services/files.hpp"

namespace hm::app {

namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

// A missing, blank or non-numeric file counts as 0, as if nothing had been dismissed. Whitespace
// around the number is ignored.
std::uint64_t acknowledged_time(const fs::path& logs) {
  auto bytes = read_file_bytes(logs / "acknowledged");
  if (!bytes || !is_valid_utf8(*bytes)) return 0;
  std::string_view t = *bytes;
  const char* ws = " \t\r\n\v\f";
  auto b = t.find_first_not_of(ws);
  if (b == std::string_view::npos) return 0;
  t = t.substr(b, t.find_last_not_of(ws) - b + 1);
  return parse_u64(t).value_or(0);
}

json::value report_crash(CommandCall& call) {
  std::string message = call.args.text("message");
  std::string detail = call.args.text("detail");
  std::string text = build_crash_report("UI error", message, detail);
  // Throws when the report cannot be saved, so the text is returned only once it is on disk.
  write_crash_report(text);
  return json::string(text);
}

json::value last_crash(CommandCall&) {
  auto dir = logs_dir();
  if (!dir) return nullptr;
  std::uint64_t ack = acknowledged_time(*dir);
  auto reports = list_crash_reports(*dir);
  // The list is sorted by time, so the last entry is the newest. With `ack` at 1700, a report of
  // 1700 counts as dismissed and one of 1701 is returned.
  if (reports.empty() || reports.back().time <= ack) return nullptr;
  auto text = read_file_bytes(reports.back().path);
  std::string report = text && is_valid_utf8(*text) ? *text : std::string();
  json::object out;
  out["time"] = reports.back().time;
  out["report"] = report;
  return out;
}

json::value dismiss_crash(CommandCall&) {
  auto dir = logs_dir();
  if (!dir) throw AppError::fixed("logs aren't available yet");
  std::error_code ec;
  fs::create_directories(*dir, ec);
  if (ec) throw AppError::file(ec.message());
  try {
    // Storing the present time, not a report's, dismisses all reports up to now at once.
    write_file_atomic(*dir / "acknowledged", std::to_string(unix_now()));
  } catch (const fs::filesystem_error& e) {
    throw AppError::file(e.code().message());
  }
  return nullptr;
}

}  // namespace

void register_crash_commands(CommandTable& table) {
  table.add({"report_crash", false, CommandThread::Pool, report_crash});
  table.add({"last_crash", false, CommandThread::Pool, last_crash});
  table.add({"dismiss_crash", false, CommandThread::Pool, dismiss_crash});
}

}  // namespace hm::app
