#include "app/saves/save_damage.hpp"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <pthread.h>

#include "app/db/save_db.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/save_health.hpp"
#include "app/lib/session.hpp"
#include "app/saves/refused_saves.hpp"

namespace hm::app {

namespace fs = std::filesystem;

namespace {

constexpr int kStepsBetweenChecks = 1000;
constexpr const char* kMalformed = "database disk image is malformed";

// A commit on a damaged save becomes a rollback.
int refuse_commit(void* health) { return static_cast<const SaveHealth*>(health)->damaged() ? 1 : 0; }

class DamageWatch {
 public:
  DamageWatch(fs::path file, SQLite::Database& writer, std::shared_ptr<SaveHealth> health, bool check_pages)
      : file_(std::move(file)), writer_(writer.getHandle()), health_(std::move(health)) {
    sqlite3_commit_hook(writer_, &refuse_commit, health_.get());
    if (check_pages) {
      thread_ = std::thread([this] { run(); });
    } else {
      done_ = true;
    }
  }

  ~DamageWatch() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    sqlite3_commit_hook(writer_, nullptr, nullptr);
    if (std::optional<std::string> detail = health_->detail()) {
      sqlite3_db_config(writer_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      mark_refused_save(file_, AppError::damaged(*detail).text());
    }
  }

  DamageWatch(const DamageWatch&) = delete;
  DamageWatch& operator=(const DamageWatch&) = delete;

  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [&] { return done_; });
  }

 private:
  static int stopping(void* self) { return static_cast<DamageWatch*>(self)->stop_.load() ? 1 : 0; }

  // One statement, so one snapshot: what other connections commit meanwhile is not seen
  // half made, and the pages the snapshot needs stay in place until it ends.
  void run() {
    pthread_setname_np(pthread_self(), "save check");
    try {
      std::unique_ptr<SQLite::Database> db = open_save_reader(file_);
      sqlite3_progress_handler(db->getHandle(), kStepsBetweenChecks, &DamageWatch::stopping, this);
      SQLite::Statement check(*db, "PRAGMA quick_check(1)");
      const bool intact = check.executeStep() && check.getColumn(0).getString() == "ok";
      if (!intact && !stop_.load()) health_->mark_damaged(kMalformed);
    } catch (...) {
      // Stopped, busy or out of memory say nothing of the file; SQLite's verdict does.
      if (std::optional<std::string> detail = file_damage(std::current_exception())) health_->mark_damaged(*detail);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
  }

  const fs::path file_;
  sqlite3* const writer_;
  const std::shared_ptr<SaveHealth> health_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace

std::shared_ptr<SaveHealth> new_save_health(const fs::path& file) {
  return std::make_shared<SaveHealth>([file](const std::string& text) { mark_refused_save(file, text); });
}

std::shared_ptr<void> watch_save_damage(const fs::path& file, SQLite::Database& writer,
                                        std::shared_ptr<SaveHealth> health, bool check_pages) {
  return std::make_shared<DamageWatch>(file, writer, std::move(health), check_pages);
}

void wait_for_damage_check(const OpenSave& save) {
  if (save.check) static_cast<DamageWatch*>(save.check.get())->wait();
}

}  // namespace hm::app
