#pragma once
#include <execinfo.h>

#include <array>
#include <stdexcept>
#include <string>

namespace hm::engine {

// An impossible state: a programming error, never a user-facing failure. The command
// boundary turns it into a crash report.
class InternalError : public std::logic_error {
 public:
  InternalError(const std::string& message, const char* file, int line)
      : std::logic_error(message), file_(file), line_(line) {
    // The frames of the throw site, for the crash report.
    depth_ = ::backtrace(frames_.data(), static_cast<int>(frames_.size()));
  }
  const char* file() const noexcept { return file_; }
  int line() const noexcept { return line_; }
  const void* const* frames() const noexcept { return frames_.data(); }
  int depth() const noexcept { return depth_ < 0 ? 0 : depth_; }

 private:
  const char* file_;
  int line_;
  std::array<void*, 48> frames_{};
  int depth_ = 0;
};

}  // namespace hm::engine

#define HM_PANIC(message) throw ::hm::engine::InternalError((message), __FILE__, __LINE__)
#define HM_ASSERT(cond, message)        \
  do {                                  \
    if (!(cond)) HM_PANIC(message);     \
  } while (false)
