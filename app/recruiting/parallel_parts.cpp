/*
 * Cuts an index range into near-equal parts, runs part 0 on the calling thread and the others on
 * threads started for this call, and joins them all before returning or rethrowing.
 */
#include "app/recruiting/parallel_parts.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace hm::app {

namespace {

constexpr std::size_t kMostThreads = 4;

}  // namespace

void run_in_parts(std::size_t count, std::size_t least_per_part,
                  const std::function<void(std::size_t first, std::size_t last)>& task) {
  const std::size_t cores = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
  // On four cores, count 1000 with least 300 gives 3 parts; count 250 divides to 0, which the
  // clamp raises to 1.
  const std::size_t parts =
      std::clamp<std::size_t>(count / std::max<std::size_t>(least_per_part, 1), 1, std::min(cores, kMostThreads));
  if (parts <= 1) {
    if (count > 0) task(0, count);
    return;
  }
  std::mutex mutex;
  std::exception_ptr error;
  const auto run = [&](std::size_t part) {
    try {
      // Multiplying before dividing leaves no gap or overlap: 10 items in 3 parts give [0,3),
      // [3,6) and [6,10).
      task(count * part / parts, count * (part + 1) / parts);
    } catch (...) {
      // An exception leaving a std::thread ends the program, so it waits here until the joins are
      // done.
      std::lock_guard<std::mutex> lock(mutex);
      if (!error) error = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(parts - 1);
  for (std::size_t part = 1; part < parts; ++part) threads.emplace_back(run, part);
  run(0);
  for (std::thread& t : threads) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace hm::app
