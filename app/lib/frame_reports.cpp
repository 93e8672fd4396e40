/*
 * Keeps two replaceable function pointers, for log lines and internal errors, and calls them when
 * set.
 */
#include "app/lib/frame_reports.hpp"

#include <atomic>

namespace hm::app {

namespace {

// Atomic, so that one can be installed while other threads call it; a caller loads the pointer
// once and both tests and calls that copy.
std::atomic<LogWriter> g_log_writer{nullptr};
std::atomic<InternalErrorReporter> g_reporter{nullptr};

}  // namespace

void set_log_writer(LogWriter writer) { g_log_writer.store(writer); }

void set_internal_error_reporter(InternalErrorReporter reporter) { g_reporter.store(reporter); }

void write_frame_log(std::string_view message) {
  if (auto writer = g_log_writer.load()) writer(message);
}

std::string answer_internal_error(const std::string& message, const char* file, int line,
                                  const void* const* frames, int depth) {
  if (auto reporter = g_reporter.load()) return reporter(message, file, line, frames, depth);
  return "internal error: " + message;
}

}  // namespace hm::app
