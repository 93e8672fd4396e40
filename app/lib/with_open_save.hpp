#pragma once
#include <exception>
#include <mutex>
#include <utility>

#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/frame_reports.hpp"
#include "app/lib/session.hpp"

namespace hm::app {

// The one path from a command's work to the open save: holds the session lock for the
// whole work, fails with "no save is open" when none is, and writes Database, File and
// DamagedSave failures to the application log (under the lock) before they are answered.
// Other exceptions (internal errors) pass through untouched; the lock is released anyway.
template <class Work>
auto with_open_save(Session& session, Work&& work) -> decltype(work(*session.open)) {
  std::lock_guard<std::mutex> lock(session.mutex);
  if (!session.open) throw AppError::no_save_open();
  try {
    return std::forward<Work>(work)(*session.open);
  } catch (...) {
    auto err = as_app_error(std::current_exception());
    if (!err) throw;
    if (err->is_logged_kind()) write_frame_log(err->text());
    throw *err;
  }
}

}  // namespace hm::app
