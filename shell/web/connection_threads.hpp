// The bridge's connection runner: each connection gets a thread of its own, so that
// connections a browser keeps open while idle never hold up the ones that carry calls.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace hm::shell {

class ConnectionThreads : public httplib::TaskQueue {
 public:
  // At most `limit` connections are served at once; more wait in line for a thread.
  explicit ConnectionThreads(std::size_t limit) : limit_(limit) {}
  ~ConnectionThreads() override;

  void enqueue(std::function<void()> job) override;
  // Waits until every connection taken has been served.
  void shutdown() override;

 private:
  void run(std::function<void()> job);

  const std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable all_done_;
  std::deque<std::function<void()>> waiting_;  // guarded by mutex_
  std::size_t running_ = 0;                     // guarded by mutex_
};

}  // namespace hm::shell
