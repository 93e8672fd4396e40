/*
 * Holds the commands that deal with the application itself and registers them in the command
 * table. Each handler takes its arguments and the platform from the call and answers with JSON,
 * null when there is nothing to report. All of them are registered for the pool thread, and
 * failures leave a handler as AppError exceptions.
 */
#include <chrono>
#include <cstdlib>
#include <thread>

#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/platform.hpp"
#include "app/services/app_log.hpp"
#include "engine/panic.hpp"

namespace hm::app {

namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

json::value app_info(CommandCall&) {
  json::object out;
  out["version"] = HM_VERSION;
  out["steam"] = false;
  return out;
}

json::value log_error(CommandCall& call) {
  // The prefix marks the line in the log as coming from the user interface.
  std::string line = "ui: " + call.args.text("message");
  write_app_log(line);
  return nullptr;
}

json::value open_folder(CommandCall& call) {
  std::string kind = call.args.text("kind");
  fs::path root = call.platform.app_data_dir();
  // Only the two known names get past this point, which matters because kind becomes part of a
  // path that is created and opened.
  if (kind != "saves" && kind != "logs") throw AppError::fixed("no such folder");
  fs::path folder = root / kind;
  std::error_code ec;
  // The folder is made first so it can be opened before anything has been written to it. One that
  // exists already is no error.
  fs::create_directories(folder, ec);
  if (ec) throw AppError::file(ec.message());
  call.platform.open_path(folder);
  return nullptr;
}

json::value quit_app(CommandCall& call) {
  call.platform.request_exit(0);
  return nullptr;
}

// Commands that exist only when HM_TEST_COMMANDS=1 is set at start-up: an internal error
// and a slow command, for the crash-report and responsiveness tests of the shells.
json::value test_panic(CommandCall&) { HM_PANIC("test panic"); }

// Holds its thread for the given time, or for 10,000 ms, ten seconds, when no ms is passed.
json::value test_sleep(CommandCall& call) {
  auto ms = call.args.optional_i64("ms").value_or(10'000);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return nullptr;
}

}  // namespace

void register_app_commands(CommandTable& table) {
  table.add({"log_error", false, CommandThread::Pool, log_error});
  table.add({"app_info", false, CommandThread::Pool, app_info});
  table.add({"open_folder", false, CommandThread::Pool, open_folder});
  table.add({"quit_app", false, CommandThread::Pool, quit_app});
  // The variable is read once, at registration. getenv gives null when it is unset, so that is
  // tested before the text is compared; a value such as "true" does not count.
  const char* test = std::getenv("HM_TEST_COMMANDS");
  if (test != nullptr && std::string_view(test) == "1") {
    table.add({"test_panic", false, CommandThread::Pool, test_panic});
    table.add({"test_sleep", false, CommandThread::Pool, test_sleep});
  }
}

}  // namespace hm::app
