// Numbers written with a fixed count of decimals, correctly rounded.
#pragma once

#include <string>

namespace hm::app {

// fixed_decimals(3.456, 2) is "3.46"; the exact binary value decides halves.
std::string fixed_decimals(double value, int decimals);

}  // namespace hm::app
