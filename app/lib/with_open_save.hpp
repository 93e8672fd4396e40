#pragma once
#include <exception>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <utility>

#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/frame_reports.hpp"
#include "app/lib/session.hpp"

namespace hm::app {

// One read on a connection of the open save's pool, inside one read transaction: the
// work sees the save as the last write left it. The connection goes back to the pool
// when the seat ends; the work is handed a save that shares the open save's id and slots.
class ReadSeat {
 public:
  explicit ReadSeat(OpenSave& save);
  ~ReadSeat();
  ReadSeat(const ReadSeat&) = delete;
  ReadSeat& operator=(const ReadSeat&) = delete;

  OpenSave& save() { return seat_; }

 private:
  ReadPool& pool_;
  OpenSave seat_;
  RunningSaveScope running_;
};

namespace detail {

template <class Work>
auto run_logged(Work&& work) -> decltype(work()) {
  try {
    return std::forward<Work>(work)();
  } catch (...) {
    auto err = as_app_error(std::current_exception());
    if (!err) throw;
    if (err->is_logged_kind()) write_frame_log(err->text());
    throw *err;
  }
}

}  // namespace detail

// The work on the open save, under the session lock; "no save is open" when none is.
// A command registered as a read (CommandSpec::access) holds the lock shared and works on
// a connection of the pool (ReadSeat), beside other reads; any other command, or a read
// while the pool is off, the save has none or none of its connections opens, holds the
// lock alone on the save's own connection. Not logged: see with_open_save.
template <class Work>
auto with_open_save_unlogged(Session& session, Work&& work) -> decltype(work(*session.open)) {
  if (read_call() && read_pool_on()) {
    std::shared_lock<WriterFirstMutex> lock(session.mutex);
    if (!session.open) throw AppError::no_save_open();
    std::optional<ReadSeat> seat;
    if (session.open->readers && session.open->readers->enabled()) {
      try {
        seat.emplace(*session.open);
      } catch (...) {
        // No read connection could be opened: the read runs as a write does.
      }
    }
    if (seat) return std::forward<Work>(work)(seat->save());
  }
  std::lock_guard<WriterFirstMutex> lock(session.mutex);
  if (!session.open) throw AppError::no_save_open();
  OpenSave& save = *session.open;
  RunningSaveScope running({&save.slots, save.conn.get(), save.conn.get(), false});
  return std::forward<Work>(work)(save);
}

// The one path from a command's work to the open save (as with_open_save_unlogged), which
// writes Database, File and DamagedSave failures to the application log (under the lock)
// before they are answered. Other exceptions (internal errors) pass through untouched; the
// lock is released anyway.
template <class Work>
auto with_open_save(Session& session, Work&& work) -> decltype(work(*session.open)) {
  return with_open_save_unlogged(session, [&](OpenSave& save) -> decltype(work(save)) {
    return detail::run_logged([&]() -> decltype(work(save)) { return std::forward<Work>(work)(save); });
  });
}

}  // namespace hm::app
