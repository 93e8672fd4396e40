// Numbers as universe files and messages spell them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hm::engine {

// A cell read as a double: optional sign, digits with an optional point and fraction
// (".5" and "5." count), optional exponent; also inf, infinity and nan in any case. No
// white space, no thousands separators; the empty text is not a number.
std::optional<double> parse_decimal(std::string_view text);

// The shortest decimal that reads back as the same value, never with an exponent and
// without a point for whole values ("95.5", "100", "-200.25"); "NaN", "inf", "-inf".
std::string shortest_decimal(double value);

// Exactly three digits after the point ("42.335", "-71.168", "41.000").
std::string three_decimals(double value);

}  // namespace hm::engine
