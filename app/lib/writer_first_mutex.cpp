#include "app/lib/writer_first_mutex.hpp"

namespace hm::app {

void WriterFirstMutex::lock() {
  std::unique_lock<std::mutex> lock(mutex_);
  ++writers_waiting_;
  writer_turn_.wait(lock, [&] { return !writing_ && reading_ == 0; });
  --writers_waiting_;
  writing_ = true;
}

bool WriterFirstMutex::try_lock() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (writing_ || reading_ > 0) return false;
  writing_ = true;
  return true;
}

void WriterFirstMutex::unlock() {
  bool readers = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    writing_ = false;
    // The reads that waited for this writer are let in here, counted as inside, so a writer
    // that waits as well cannot take the lock before them.
    if (readers_waiting_ > 0) {
      reading_ += readers_waiting_;
      readers_waiting_ = 0;
      ++releases_;
      readers = true;
    }
  }
  if (readers) {
    readers_in_.notify_all();
  } else {
    writer_turn_.notify_one();
  }
}

void WriterFirstMutex::lock_shared() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!writing_ && writers_waiting_ == 0) {
    ++reading_;
    return;
  }
  ++readers_waiting_;
  const std::uint64_t ticket = releases_;
  readers_in_.wait(lock, [&] { return releases_ != ticket; });
}

bool WriterFirstMutex::try_lock_shared() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (writing_ || writers_waiting_ > 0) return false;
  ++reading_;
  return true;
}

void WriterFirstMutex::unlock_shared() {
  bool last = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    last = --reading_ == 0;
  }
  if (last) writer_turn_.notify_one();
}

}  // namespace hm::app
