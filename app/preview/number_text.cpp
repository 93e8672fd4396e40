#include "app/preview/number_text.hpp"

#include <array>
#include <charconv>

namespace hm::app {

std::string fixed_decimals(double value, int decimals) {
  std::array<char, 400> buf{};  // room for the largest double written in full
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                               std::chars_format::fixed, decimals);
  return std::string(buf.data(), r.ptr);
}

}  // namespace hm::app
