/*
 * Lends out database connections and makes callers wait once the limit is reached. opened_ counts
 * idle and lent ones together, plus those still being opened.
 */
#include "app/lib/read_pool.hpp"

#include <sqlite3.h>

#include <utility>

namespace hm::app {

ReadPool::ReadPool(Opener open, std::size_t size) : open_(std::move(open)), size_(size) {}

std::unique_ptr<SQLite::Database> ReadPool::take() {
  std::unique_lock<std::mutex> lock(mutex_);
  returned_.wait(lock, [&] { return !idle_.empty() || opened_ < size_; });
  if (!idle_.empty()) {
    std::unique_ptr<SQLite::Database> conn = std::move(idle_.back());
    idle_.pop_back();
    return conn;
  }
  // Counted before the lock is let go, so that two threads cannot both take the last place while
  // open_ runs.
  ++opened_;
  lock.unlock();
  try {
    return open_();
  } catch (...) {
    lock.lock();
    --opened_;
    returned_.notify_one();
    throw;
  }
}

void ReadPool::give_back(std::unique_ptr<SQLite::Database> conn) {
  // Autocommit is off inside a transaction. A null conn, closed here or passed in, frees its
  // place.
  if (conn && sqlite3_get_autocommit(conn->getHandle()) == 0) conn.reset();
  std::lock_guard<std::mutex> lock(mutex_);
  if (conn) {
    idle_.push_back(std::move(conn));
  } else {
    --opened_;
  }
  returned_.notify_one();
}

std::size_t ReadPool::opened() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return opened_;
}

}  // namespace hm::app
