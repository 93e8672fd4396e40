/*
 * Converts between doubles and their decimal spelling without using the locale. Reading first
 * checks the whole text against the accepted grammar, then lets std::from_chars compute the value,
 * with separate paths for the words such as inf and for numbers beyond the range of a double.
 * Writing uses std::to_chars in fixed notation, so no exponent appears.
 */
#include "engine/universe/decimal_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/universe/unicode_text.hpp"

namespace hm::engine {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gets the text after the sign, so a second sign as in "+-5" ends here and is refused as an
// unknown word.
std::optional<double> special_word(std::string_view word, bool negative) {
  const std::string lower = ascii_lower(word);
  double v = 0.0;
  if (lower == "inf" || lower == "infinity") {
    v = std::numeric_limits<double>::infinity();
  } else if (lower == "nan") {
    v = std::numeric_limits<double>::quiet_NaN();
  } else {
    return std::nullopt;
  }
  return negative ? -v : v;
}

// Overflow or underflow, told apart by the decimal magnitude of the first nonzero digit.
double out_of_range_value(std::string_view body, bool negative) {
  // Counts the digits before the point from the first nonzero one on, then adds the exponent:
  // "1e400" gives 1 + 400 > 0 and so infinity, "1e-400" gives 1 - 400 and so 0.
  long long magnitude = 0;
  bool seen_point = false;
  bool found = false;
  std::size_t i = 0;
  for (; i < body.size() && body[i] != 'e' && body[i] != 'E'; ++i) {
    const char c = body[i];
    if (c == '.') {
      seen_point = true;
      continue;
    }
    if (!found && c != '0') {
      found = true;
      magnitude = 0;
    }
    if (found && !seen_point) ++magnitude;
    if (!found && seen_point) --magnitude;
  }
  long long exponent = 0;
  if (i < body.size()) {
    std::string_view e = body.substr(i + 1);
    bool neg = false;
    if (!e.empty() && (e[0] == '+' || e[0] == '-')) {
      neg = e[0] == '-';
      e.remove_prefix(1);
    }
    // The cap keeps a very long exponent from overflowing long long; it is far beyond what a
    // double can hold, so it doesn't change the outcome for ordinary mantissas.
    for (char c : e) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
    if (neg) exponent = -exponent;
  }
  const double v = (found && magnitude + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -v : v;
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text) {
  bool negative = false;
  std::string_view body = text;
  // The sign is taken off here because std::from_chars does not accept a leading plus.
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body.empty()) return std::nullopt;
  if (!is_digit(body[0]) && body[0] != '.') return special_word(body, negative);

  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < body.size() && is_digit(body[i])) ++i, ++digits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && is_digit(body[i])) ++i, ++digits;
  }
  // Digits on either side of the point are enough, so ".5" and "5." pass while "." alone is
  // refused.
  if (digits == 0) return std::nullopt;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < body.size() && is_digit(body[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return std::nullopt;
  }
  if (i != body.size()) return std::nullopt;

  double value = 0.0;
  // On a range error from_chars leaves value unmodified, so the infinity or zero has to be worked
  // out from the text.
  const auto r = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) return out_of_range_value(body, negative);
  if (r.ec != std::errc{} || r.ptr != body.data() + body.size()) return std::nullopt;
  return negative ? -value : value;
}

std::string shortest_decimal(double value) {
  // Handled before to_chars, which would spell it in lower case.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Large enough for any finite double in fixed form: the longest shortest-form texts are tiny
  // values with over 300 leading zeros, under 330 characters, so the result code needs no check.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::string three_decimals(double value) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
  return std::string(buf, r.ptr);
}

}  // namespace hm::engine
