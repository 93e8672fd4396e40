// Turning real amounts into whole dollars. Every conversion saturates at the 64-bit range
// and reads a value that is not a number as 0, so no formula can wrap into a credit.
#pragma once

#include <cstdint>

namespace hm::engine {

// Nearest whole number, halves away from zero.
std::int64_t round_money(double x);
// Toward zero.
std::int64_t trunc_money(double x);
// The nearest multiple of 1,000 with halves going up: floor((x + 500) / 1000) x 1000.
std::int64_t round_thousand(std::int64_t x);

}  // namespace hm::engine
