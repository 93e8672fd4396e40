// Value statistics are stored as integers in thousandths.
#pragma once

#include <cstdint>

namespace hm::engine {

constexpr double from_thousandths(std::int64_t v) { return static_cast<double>(v) / 1000.0; }

// Rounded half away from zero; NaN gives 0, values beyond the 64-bit range the nearest limit.
std::int64_t to_thousandths(double v);

}  // namespace hm::engine
