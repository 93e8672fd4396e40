/*
 * Orders program ids by descending RPI after checking that each has one.
 */
#include "app/offseason/rpi_order.hpp"

#include <algorithm>
#include <compare>

#include "engine/panic.hpp"

namespace hm::app {

void sort_programs_by_rpi(std::vector<std::int64_t>& ids, const engine::RpiMap& rpi) {
  for (std::int64_t id : ids) HM_ASSERT(rpi.contains(id), "no entry found for key");
  std::sort(ids.begin(), ids.end(), [&rpi](std::int64_t a, std::int64_t b) {
    // The arguments are swapped to put the higher RPI first; a plain < would leave NaN unordered.
    const std::strong_ordering by_rpi = std::strong_order(rpi.at(b), rpi.at(a));
    if (by_rpi != 0) return by_rpi < 0;
    return a < b;
  });
}

}  // namespace hm::app
