#include "app/opening/history_warm.hpp"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/kept_place.hpp"
#include "app/db/save_db.hpp"
#include "app/db/write_watch.hpp"
#include "app/lib/dispatcher.hpp"
#include "app/records/kept_boards.hpp"
#include "app/records/kept_leader_lines.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace {

constexpr int kStepsBetweenChecks = 1000;

std::atomic<bool> warm_on{true};
std::atomic<bool> snapshot_held{false};

// Its connections, each inside one read transaction begun while the writer was idle, so
// that all see the same snapshot: the first reads the leader lines with the others a share
// each beside it, and `rushmore` (none without a core to spare, the lines' shares taking
// them all) the Rushmore careers beside them; without it the first reads them after the
// lines.
class HistoryWarm {
 public:
  HistoryWarm(std::vector<std::unique_ptr<SQLite::Database>> conns, std::unique_ptr<SQLite::Database> rushmore,
              SaveSlots slots, WriteStamp stamp, std::optional<WriteStamp> tables, std::int64_t year)
      : conns_(std::move(conns)), rushmore_(std::move(rushmore)), tables_(tables) {
    for (const auto& conn : conns_) {
      sqlite3_progress_handler(conn->getHandle(), kStepsBetweenChecks, &HistoryWarm::stopping, this);
    }
    if (rushmore_) sqlite3_progress_handler(rushmore_->getHandle(), kStepsBetweenChecks, &HistoryWarm::stopping, this);
    thread_ = std::thread([this, slots = std::move(slots), stamp, year]() mutable { run(std::move(slots), stamp, year); });
  }
  ~HistoryWarm() {
    stop_.store(true);
    thread_.join();
  }
  HistoryWarm(const HistoryWarm&) = delete;
  HistoryWarm& operator=(const HistoryWarm&) = delete;

  // Waits until the reading is done with its snapshot, read to the end or stopped.
  void wait_released() {
    std::unique_lock<std::mutex> lock(released_mutex_);
    released_changed_.wait(lock, [this] { return released_; });
  }

 private:
  static int stopping(void* self) { return static_cast<HistoryWarm*>(self)->stop_.load() ? 1 : 0; }

  static void read_rushmore(const SaveSlots& slots, SQLite::Database& conn, WriteStamp stamp) {
    try {
      const PinnedHistoryPlace place(slots, conn, stamp);
      kept_rushmore(conn);
    } catch (...) {
      // Stopped, or failed: the first screen that needs the careers reads them.
    }
  }

  void run(SaveSlots slots, WriteStamp stamp, std::int64_t year) {
    std::thread rushmore;
    try {
      if (rushmore_) rushmore = std::thread([&] { read_rushmore(slots, *rushmore_, stamp); });
    } catch (const std::system_error&) {
      // Read after the leader lines, on this thread.
    }
    try {
      const PinnedHistoryPlace place(slots, *conns_[0], stamp);
      std::vector<SQLite::Database*> beside;
      for (std::size_t i = 1; i < conns_.size(); ++i) beside.push_back(conns_[i].get());
      warm_kept_leader_lines(*conns_[0], year, beside);
    } catch (...) {
      // Stopped, or failed: the first screen that needs the history reads it.
    }
    // The live season the boards take in, while nothing has been written since the snapshot.
    if (tables_ && !stop_.load()) {
      try {
        const PinnedHistoryPlace place(slots, *conns_[0], stamp, tables_);
        keep_live_season(*conns_[0], year);
      } catch (...) {
        // Stopped, or failed: the first board reads it.
      }
    }
    if (rushmore.joinable()) {
      rushmore.join();
    } else if (!stop_.load()) {
      read_rushmore(slots, *conns_[0], stamp);
    }
    while (snapshot_held.load() && !stop_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    conns_.clear();
    rushmore_.reset();
    {
      std::lock_guard<std::mutex> lock(released_mutex_);
      released_ = true;
    }
    released_changed_.notify_all();
    // As after a long command: the reading's free pages go back to the system once the
    // commands pause, not in the middle of one.
    trim_when_idle();
  }

  std::vector<std::unique_ptr<SQLite::Database>> conns_;
  std::unique_ptr<SQLite::Database> rushmore_;
  std::optional<WriteStamp> tables_;  // the writer's stamp of every table at the snapshot
  std::atomic<bool> stop_{false};
  std::mutex released_mutex_;
  std::condition_variable released_changed_;
  bool released_ = false;  // the connections closed, their snapshot let go
  std::thread thread_;
};

// A read connection inside a read transaction whose snapshot starts now.
std::unique_ptr<SQLite::Database> snapshot_reader(const std::filesystem::path& path) {
  std::unique_ptr<SQLite::Database> conn = open_save_reader(path);
  conn->exec("BEGIN");
  conn->execAndGet("SELECT year FROM game");
  return conn;
}

std::shared_ptr<HistoryWarm> warm_from(const std::filesystem::path& path, SQLite::Database& writer,
                                       const SaveSlots& slots) {
  if (!warm_on.load()) return nullptr;
  const std::optional<WriteStamp> stamp = history_stamp(writer);
  if (!stamp) return nullptr;
  const std::optional<WriteStamp> tables = save_tables_stamp(writer);
  std::vector<std::unique_ptr<SQLite::Database>> conns;
  std::int64_t year = 0;
  try {
    conns.push_back(open_save_reader(path));
    conns[0]->exec("BEGIN");
    year = load_game_row(*conns[0]).year;  // the snapshot starts here
  } catch (...) {
    return nullptr;  // the first screen that needs the history reads it
  }
  // The writer is idle until this returns: every connection opened now sees the same save.
  // Lines stored whole are read back on one connection, with no shares beside it.
  std::size_t shares = kept_history_threads();
  try {
    if (leader_lines_stored(writer)) shares = 1;
  } catch (...) {
    // Read in shares.
  }
  std::unique_ptr<SQLite::Database> rushmore;
  try {
    if (kept_history_core_to_spare()) rushmore = snapshot_reader(path);
    while (conns.size() < shares) conns.push_back(snapshot_reader(path));
  } catch (...) {
    // Read with the connections opened.
  }
  return std::make_shared<HistoryWarm>(std::move(conns), std::move(rushmore), slots, *stamp, tables, year);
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

  void finish() {
    std::shared_ptr<HistoryWarm> running;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      running = running_;
    }
    if (running) running->wait_released();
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
  rewarm.finish = [weak = std::weak_ptr<HistoryWarms>(warms)] {
    if (const std::shared_ptr<HistoryWarms> held = weak.lock()) held->finish();
  };
  return warms;
}

void set_history_warm(bool on) { warm_on.store(on); }

void hold_history_warm_snapshot(bool held) { snapshot_held.store(held); }

}  // namespace hm::app
