/*
 * Shares a batch of numbered tasks between a fixed set of threads and the caller. start publishes
 * the batch under the mutex and wakes the workers, each thread draws indexes from next_ until they
 * run out, and finish joins in, waits for busy_ to reach zero and rethrows the first error.
 */
#include "app/season/worker_pool.hpp"

#include <algorithm>

namespace hm::app {

namespace {

constexpr std::size_t kMostSimThreads = 4;

}  // namespace

std::size_t default_sim_threads() {
  // hardware_concurrency may return 0 when the count is unknown, which becomes 1.
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostSimThreads);
}

WorkerPool::WorkerPool(std::size_t threads) {
  for (std::size_t i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void WorkerPool::drain() {
  const std::function<void(std::size_t)>* task;
  std::size_t count;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task = task_;
    count = count_;
  }
  // The atomic increment gives each index to one thread. A task that throws does not stop the
  // rest.
  for (std::size_t i = next_++; i < count; i = next_++) {
    try {
      (*task)(i);
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!error_) error_ = std::current_exception();
    }
  }
}

void WorkerPool::work() {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Comparing batch numbers keeps a worker from repeating a batch, and lets one that missed
      // the notification still find it.
      wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
      if (stopping_) return;
      seen = batch_;
    }
    drain();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --busy_;
    }
    idle_.notify_one();
  }
}

void WorkerPool::run(std::size_t count, const std::function<void(std::size_t)>& task) {
  start(count, task);
  finish();
}

void WorkerPool::start(std::size_t count, const std::function<void(std::size_t)>& task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = &task;
    count_ = count;
    next_ = 0;
    error_ = nullptr;
    // Counts every worker, even one that will find no index left, so none is still drawing when
    // the next start resets next_.
    busy_ = workers_.size();
    ++batch_;
  }
  wake_.notify_all();
}

void WorkerPool::finish() {
  drain();
  std::exception_ptr error;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return busy_ == 0; });
    error = error_;
    task_ = nullptr;
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace hm::app
