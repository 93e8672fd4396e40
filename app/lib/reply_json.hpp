// Compact JSON text of a reply. Real numbers are written in their shortest form that reads
// back as the same double, always with a fraction or an exponent (60 is "60.0"); a value
// that is not finite is written null.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>

namespace hm::app {

std::string write_reply(const boost::json::value& value);
// Appends the same text as write_reply gives for the value.
void append_reply(std::string& out, const boost::json::value& value);

// Appends a real number as the reply writes it (null when not finite).
void append_json_double(std::string& out, double value);
// Appends an integer as the reply writes it.
template <std::integral T>
void append_json_integer(std::string& out, T v) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

// Appends a JSON string literal: quote and backslash escaped, control characters as escapes.
void append_json_string(std::string& out, std::string_view text);

}  // namespace hm::app
