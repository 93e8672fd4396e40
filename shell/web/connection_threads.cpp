#include "shell/web/connection_threads.hpp"

#include <thread>
#include <utility>

namespace hm::shell {

ConnectionThreads::~ConnectionThreads() { shutdown(); }

void ConnectionThreads::enqueue(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_ >= limit_) {
      waiting_.push_back(std::move(job));
      return;
    }
    ++running_;
  }
  std::thread([this, job = std::move(job)]() mutable { run(std::move(job)); }).detach();
}

// A thread serves its connection, then any that waited, and ends. The count drops and the
// waiter is told under the lock, so shutdown() never returns while a thread still needs
// this object.
void ConnectionThreads::run(std::function<void()> job) {
  while (true) {
    job();
    std::lock_guard<std::mutex> lock(mutex_);
    if (waiting_.empty()) {
      --running_;
      all_done_.notify_all();
      return;
    }
    job = std::move(waiting_.front());
    waiting_.pop_front();
  }
}

void ConnectionThreads::shutdown() {
  std::unique_lock<std::mutex> lock(mutex_);
  all_done_.wait(lock, [this] { return running_ == 0 && waiting_.empty(); });
}

}  // namespace hm::shell
