#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace hm::app {

// A shared lock that does not starve its writers: once a writer waits, reads that arrive
// after it wait too, while the reads already inside finish. When that writer lets go, every
// read that waited for it comes in before the next writer, so a run of writes does not
// starve the reads either. Not re-entrant, in either mode. Usable with std::lock_guard,
// std::unique_lock and std::shared_lock.
class WriterFirstMutex {
 public:
  WriterFirstMutex() = default;
  WriterFirstMutex(const WriterFirstMutex&) = delete;
  WriterFirstMutex& operator=(const WriterFirstMutex&) = delete;

  void lock();
  bool try_lock();
  void unlock();

  void lock_shared();
  bool try_lock_shared();
  void unlock_shared();

 private:
  std::mutex mutex_;
  std::condition_variable writer_turn_;
  std::condition_variable readers_in_;
  // All guarded by mutex_.
  bool writing_ = false;
  std::uint32_t reading_ = 0;          // reads inside, those let in by a writer's release included
  std::uint32_t writers_waiting_ = 0;
  std::uint32_t readers_waiting_ = 0;
  std::uint64_t releases_ = 0;         // writers' releases so far: a waiting read's ticket
};

}  // namespace hm::app
