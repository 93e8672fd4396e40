#pragma once
#include <string>

namespace hm::app {

// Installs the process-wide panic hook: internal errors of commands, std::terminate and
// fatal signals leave a "Panic" crash report in the logs folder.
void install_panic_hook();
bool panic_hook_installed();

// Reports an internal error caught at the command boundary (with the throw site's frames
// when known) and answers the text the page receives.
std::string report_internal_error(const std::string& message, const char* file, int line,
                                  const void* const* frames = nullptr, int depth = 0);

// "main", the thread's own name, or "unnamed".
std::string current_thread_name();

// Marks the calling thread as the process's main thread (for crash reports).
void mark_main_thread();

}  // namespace hm::app
