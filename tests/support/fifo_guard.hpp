// A FIFO that a test expects nobody to open for reading. Should someone block on it
// anyway, the guard opens and closes its far end after a while, so that reader sees the
// end of the file and the test fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace hm::test {

class FifoGuard {
 public:
  explicit FifoGuard(std::filesystem::path path, std::chrono::milliseconds patience = std::chrono::seconds(3))
      : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    if (!made_) return;
    watcher_ = std::thread([this, patience] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (done_cv_.wait_for(lock, patience, [this] { return done_; })) return;
      released_ = true;
      const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
    });
  }

  ~FifoGuard() { finish(); }

  bool made() const { return made_; }

  // Stops the watch; true when a reader had blocked on the FIFO and had to be released.
  bool finish() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    if (watcher_.joinable()) watcher_.join();
    return released_;
  }

 private:
  std::filesystem::path path_;
  bool made_ = false;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  bool released_ = false;
  std::thread watcher_;
};

}  // namespace hm::test
