// A number with its English ordinal suffix.
#pragma once

#include <cstdint>
#include <string>

namespace hm::engine {

// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 101st, 111th.
std::string ordinal_number(std::uint32_t n);

}  // namespace hm::engine
