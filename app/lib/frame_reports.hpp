#pragma once
#include <string>
#include <string_view>

namespace hm::app {

// Where the frame sends what it cannot finish itself: the log line of an error it answers,
// and an internal error caught at the command boundary. The services above install both
// (the log writer once the data folder is recorded, the crash reporter with the panic hook);
// until then a log line is dropped and an internal error answers with its own message.
using LogWriter = void (*)(std::string_view message);
using InternalErrorReporter = std::string (*)(const std::string& message, const char* file,
                                              int line, const void* const* frames, int depth);

void set_log_writer(LogWriter writer);
void set_internal_error_reporter(InternalErrorReporter reporter);

// Hands the line to the installed log writer, if any.
void write_frame_log(std::string_view message);

// The text an internal error answers: the installed reporter's, or "internal error: " and
// the message.
std::string answer_internal_error(const std::string& message, const char* file, int line,
                                  const void* const* frames = nullptr, int depth = 0);

}  // namespace hm::app
