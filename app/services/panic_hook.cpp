/*
 * Gathers a message, the thread's name, a source position and a stack trace into one "Panic"
 * report, whichever way the failure arrives. The terminate handler and the signal handler end the
 * process after writing, while report_internal_error returns a text and lets it go on.
 * install_panic_hook connects these routes, and until it has run report_internal_error writes
 * nothing. mark_main_thread has to be called on the main thread itself, since it records its
 * caller.
 */
#include "app/services/panic_hook.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <exception>
#include <sstream>
#include <thread>

#include <boost/stacktrace.hpp>

#include "app/lib/frame_reports.hpp"
#include "app/services/crash_reports.hpp"

namespace hm::app {

namespace {

std::atomic<bool> g_installed{false};
std::atomic<pthread_t> g_main_thread{};
// A separate flag, because no pthread_t value is reserved to mean "not set". It is stored after
// the id, so a reader that sees true also sees the id.
std::atomic<bool> g_main_known{false};
std::terminate_handler g_previous_terminate = nullptr;

// Pads indexes below ten with a blank so that " 9# " and "10# " line up.
std::string render_frames(const void* const* frames, int depth) {
  std::ostringstream out;
  for (int i = 0; i < depth; ++i) {
    boost::stacktrace::frame f(frames[i]);
    out << (i < 10 ? " " : "") << i << "# " << f << "\n";
  }
  return out.str();
}

std::string detail_text(const std::string& file, int line, const std::string& trace) {
  return "Thread: " + current_thread_name() + "\nAt: " + file + ":" + std::to_string(line) +
         "\n\n" + trace;
}

// Swallows what building or writing the report throws, since a second exception must not leave the
// terminate or signal handler. The result lets report_internal_error choose its answer.
bool write_panic_report(const std::string& message, const std::string& detail) {
  try {
    write_crash_report(build_crash_report("Panic", message, detail));
    return true;
  } catch (...) {
    return false;
  }
}

// Rethrowing the current exception is how its type is recovered. The text stays "panic" when
// terminate was called with no exception in flight or when the exception is not a std::exception.
// The abort covers a missing previous handler, or one that returns.
[[noreturn]] void on_terminate() {
  std::string message = "panic";
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      message = ex.what();
    } catch (...) {
    }
  }
  std::ostringstream trace;
  trace << boost::stacktrace::stacktrace();
  write_panic_report(message, detail_text("unknown", 0, trace.str()));
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

void on_fatal_signal(int sig) {
  // Best effort: the process is already broken; restore the default and re-raise after.
  ::signal(sig, SIG_DFL);
  std::ostringstream trace;
  trace << boost::stacktrace::stacktrace();
  write_panic_report(std::string("fatal signal ") + ::strsignal(sig),
                     detail_text("unknown", 0, trace.str()));
  ::raise(sig);
}

}  // namespace

void mark_main_thread() {
  g_main_thread.store(pthread_self());
  g_main_known.store(true);
}

std::string current_thread_name() {
  if (g_main_known.load() && pthread_equal(g_main_thread.load(), pthread_self())) return "main";
  char buf[64] = {};
  if (pthread_getname_np(pthread_self(), buf, sizeof buf) == 0 && buf[0] != '\0') {
    // An unnamed thread inherits the process name; only a name set for it counts.
    std::string name = buf;
    char proc[64] = {};
    std::string exe;
    if (readlink("/proc/self/exe", proc, sizeof proc - 1) > 0) {
      exe = proc;
      // Linux keeps at most 15 characters of a thread name, so the program's file name is cut to
      // the same length before the two are compared.
      exe = exe.substr(exe.rfind('/') + 1).substr(0, 15);
    }
    if (name != exe) return name;
  }
  return "unnamed";
}

void install_panic_hook() {
  // The exchange lets one caller through. A second pass would store on_terminate as its own
  // previous handler, and it would then call itself without end.
  if (g_installed.exchange(true)) return;
  set_internal_error_reporter(&report_internal_error);
  g_previous_terminate = std::set_terminate(on_terminate);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, on_fatal_signal);
}

bool panic_hook_installed() { return g_installed.load(); }

// Frames from the caller are preferred because a trace taken here shows the reporting path, not
// the throw. Once a report is written the message is kept out of the answer; if writing fails, the
// answer carries it so that it isn't lost.
std::string report_internal_error(const std::string& message, const char* file, int line,
                                  const void* const* frames, int depth) {
  if (!g_installed.load()) return "internal error: " + message;
  std::string trace;
  if (frames != nullptr && depth > 0) {
    trace = render_frames(frames, depth);
  } else {
    std::ostringstream s;
    s << boost::stacktrace::stacktrace();
    trace = s.str();
  }
  if (write_panic_report(message, detail_text(file, line, trace)))
    return "internal error: a crash report was written";
  return "internal error: " + message;
}

}  // namespace hm::app
