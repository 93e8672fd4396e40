#include "engine/ordinal.hpp"

namespace hm::engine {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A number is read group by group of three digits, so only its leading group is heard
// first: 8, 11, 18, 80-89 and 800-899 start with a vowel ("eight", "eleven", "eighteen",
// "eighty", "eight hundred"), as do 8,000 and 11,000.
bool number_starts_with_vowel(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  const std::size_t lead = (digits.size() - 1) % 3 + 1;
  const std::string_view group = digits.substr(0, lead);
  return group.front() == '8' || group == "11" || group == "18";
}

}  // namespace

std::string ordinal_number(std::uint32_t n) {
  const char* suffix = "th";
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

std::string_view indefinite_article(std::string_view ordinal) {
  std::size_t digits = 0;
  while (digits < ordinal.size() && is_digit(ordinal[digits])) ++digits;
  if (digits > 0) return number_starts_with_vowel(ordinal.substr(0, digits)) ? "an" : "a";
  if (ordinal.empty()) return "a";
  switch (ordinal.front() | 0x20) {  // lower case for letters
    case 'a': case 'e': case 'i': case 'o': case 'u': return "an";
    default: return "a";
  }
}

}  // namespace hm::engine
