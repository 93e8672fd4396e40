#include "app/opening/history_warm.hpp"

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/kept_place.hpp"
#include "app/db/save_db.hpp"
#include "app/db/write_watch.hpp"
#include "app/lib/dispatcher.hpp"
#include "app/records/kept_leader_lines.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace {

constexpr int kStepsBetweenChecks = 1000;

std::atomic<bool> warm_on{true};

class HistoryWarm {
 public:
  HistoryWarm(std::unique_ptr<SQLite::Database> conn, SaveSlots slots, WriteStamp stamp, std::int64_t year)
      : conn_(std::move(conn)) {
    sqlite3_progress_handler(conn_->getHandle(), kStepsBetweenChecks, &HistoryWarm::stopping, this);
    thread_ = std::thread([this, slots = std::move(slots), stamp, year]() mutable { run(std::move(slots), stamp, year); });
  }
  ~HistoryWarm() {
    stop_.store(true);
    thread_.join();
  }
  HistoryWarm(const HistoryWarm&) = delete;
  HistoryWarm& operator=(const HistoryWarm&) = delete;

 private:
  static int stopping(void* self) { return static_cast<HistoryWarm*>(self)->stop_.load() ? 1 : 0; }

  void run(SaveSlots slots, WriteStamp stamp, std::int64_t year) {
    try {
      const PinnedHistoryPlace place(std::move(slots), *conn_, stamp);
      warm_kept_leader_lines(*conn_, year);
      if (!stop_.load()) kept_rushmore(*conn_);
    } catch (...) {
      // Stopped, or failed: the first screen that needs the history reads it.
    }
    conn_.reset();
    // As after a long command: the reading's free pages go back to the system once the
    // commands pause, not in the middle of one.
    trim_when_idle();
  }

  std::unique_ptr<SQLite::Database> conn_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::shared_ptr<HistoryWarm> warm_from(const std::filesystem::path& path, SQLite::Database& writer,
                                       const SaveSlots& slots) {
  if (!warm_on.load()) return nullptr;
  const std::optional<WriteStamp> stamp = history_stamp(writer);
  if (!stamp) return nullptr;
  try {
    std::unique_ptr<SQLite::Database> conn = open_save_reader(path);
    conn->exec("BEGIN");
    const std::int64_t year = load_game_row(*conn).year;  // the snapshot starts here
    return std::make_shared<HistoryWarm>(std::move(conn), slots, *stamp, year);
  } catch (...) {
    return nullptr;  // the first screen that needs the history reads it
  }
}

// The save's background reading: the one after the opening, then the one after each
// write that moves the history, each stopping the one before. Its release stops the
// running one and waits for it.
class HistoryWarms {
 public:
  HistoryWarms(std::filesystem::path path, SaveSlots slots) : path_(std::move(path)), slots_(std::move(slots)) {}
  ~HistoryWarms() {
    std::lock_guard<std::mutex> lock(mutex_);
    running_.reset();
  }
  HistoryWarms(const HistoryWarms&) = delete;
  HistoryWarms& operator=(const HistoryWarms&) = delete;

  bool start(SQLite::Database& writer) {
    std::lock_guard<std::mutex> lock(mutex_);
    running_.reset();  // what it read no longer matches the save
    running_ = warm_from(path_, writer, slots_);
    return running_ != nullptr;
  }

 private:
  std::mutex mutex_;
  const std::filesystem::path path_;
  SaveSlots slots_;
  std::shared_ptr<HistoryWarm> running_;
};

}  // namespace

std::shared_ptr<void> start_history_warm(const std::filesystem::path& path, SQLite::Database& writer,
                                         SaveSlots slots) {
  auto warms = std::make_shared<HistoryWarms>(path, slots);
  warms->start(writer);
  HistoryRewarm& rewarm = slots.get<HistoryRewarm>();
  std::lock_guard<std::mutex> lock(rewarm.mutex);
  rewarm.start = [weak = std::weak_ptr<HistoryWarms>(warms)](SQLite::Database& db) {
    const std::shared_ptr<HistoryWarms> held = weak.lock();
    return held != nullptr && held->start(db);
  };
  return warms;
}

void set_history_warm(bool on) { warm_on.store(on); }

}  // namespace hm::app
