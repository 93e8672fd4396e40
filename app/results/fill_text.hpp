// Texts with "{}" holes filled in order from strings and numbers.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace hm::app {

namespace fill_detail {

inline std::string text_of(std::string_view s) { return std::string(s); }
inline std::string text_of(const std::string& s) { return s; }
inline std::string text_of(const char* s) { return s; }
// Takes bool and char too, which print as numbers: true gives "1".
template <std::integral T>
std::string text_of(T n) {
  return std::to_string(n);
}

}  // namespace fill_detail

// Holes beyond the last argument stay in the text as "{}", and surplus arguments are dropped.
// Inserted values are not scanned again, so a school name containing "{}" cannot swallow the next
// argument.
template <typename... Args>
std::string fill_text(std::string_view pattern, const Args&... args) {
  std::string out;
  const std::string values[] = {fill_detail::text_of(args)...};
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && next < sizeof...(Args)) {
      out += values[next++];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace hm::app
