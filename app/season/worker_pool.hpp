// A few threads that run the independent tasks of one batch beside the calling thread.
// The day runner plays one day's games on it; every SQL statement stays on the caller.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hm::app {

class WorkerPool {
 public:
  // `threads` counts the caller: 1 runs everything on it and starts no thread.
  explicit WorkerPool(std::size_t threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  std::size_t threads() const { return workers_.size() + 1; }

  // Runs task(0) ... task(count - 1), each once, in any order and on any thread, and
  // returns when all have finished. The first exception a task throws is rethrown here.
  void run(std::size_t count, const std::function<void(std::size_t)>& task);

  // run() in two halves, so the caller can do other work while the workers play: start()
  // hands the batch to the workers and returns at once; finish() lends the caller's hand
  // to what is left, waits for the rest and rethrows the first exception. The task must
  // outlive finish(); a second start() needs a finish() between. With no workers, all of
  // the batch runs inside finish().
  void start(std::size_t count, const std::function<void(std::size_t)>& task);
  void finish();

 private:
  void drain();
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;  // a batch has started, or the pool is stopping
  std::condition_variable idle_;  // a worker has finished its share of the batch
  const std::function<void(std::size_t)>* task_ = nullptr;  // guarded by mutex_
  std::size_t count_ = 0;                                     // guarded by mutex_
  std::uint64_t batch_ = 0;                                   // guarded by mutex_
  std::size_t busy_ = 0;                                      // guarded by mutex_
  bool stopping_ = false;                                     // guarded by mutex_
  std::exception_ptr error_;                                  // guarded by mutex_
  std::atomic<std::size_t> next_{0};
  std::vector<std::thread> workers_;
};

// The threads a day runner uses when it may choose: the machine's cores, at most four.
std::size_t default_sim_threads();

}  // namespace hm::app
