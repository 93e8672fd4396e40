// Pure work split over a few threads beside the caller: no SQL, no session, nothing shared
// but what the task reads and the part of the output it alone writes.
#pragma once

#include <cstddef>
#include <functional>

namespace hm::app {

// Runs task(first, last) over [0, count) in contiguous parts, one per thread (the caller
// takes the first; at most four threads, fewer for small counts), and returns once every
// part is done. The first exception a part throws is rethrown here.
void run_in_parts(std::size_t count, std::size_t least_per_part,
                  const std::function<void(std::size_t first, std::size_t last)>& task);

}  // namespace hm::app
