// What a coach earns a year, from the mean of his three ratings.
#pragma once

#include <cstdint>

namespace hm::engine {

// 1000 x round((45000 x x^1.6 + 50000) x (2.5 for a head coach) / 1000) with
// x = max(mean - 20, 0) / 20: an assistant of mean 20 or less earns 50,000, of mean 80
// 311,000. The asking salary of the coach market is the assistant's figure.
std::int64_t coach_salary(double mean, bool head);

}  // namespace hm::engine
