// The read-only connections of the open save, which read commands run on side by side while
// the session lock is held shared: opened on first need, at most `size` of them, and closed
// with the pool (before the save's own connection closes, which checkpoints the file).
#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <SQLiteCpp/Database.h>

namespace hm::app {

class ReadPool {
 public:
  using Opener = std::function<std::unique_ptr<SQLite::Database>()>;

  // Without an opener there is no pool: reads run on the save's own connection, under the
  // session lock held alone.
  ReadPool() = default;
  ReadPool(Opener open, std::size_t size);
  ReadPool(const ReadPool&) = delete;
  ReadPool& operator=(const ReadPool&) = delete;

  bool enabled() const { return static_cast<bool>(open_); }

  // An idle connection, opened when none is idle and fewer than `size` are open; waits for
  // one to come back otherwise. Opening failures pass through (no connection is counted).
  std::unique_ptr<SQLite::Database> take();
  // Back to the pool after a read; a connection left inside a transaction is closed.
  void give_back(std::unique_ptr<SQLite::Database> conn);

  std::size_t opened() const;

 private:
  Opener open_;
  std::size_t size_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<SQLite::Database>> idle_;
  std::size_t opened_ = 0;
};

}  // namespace hm::app
