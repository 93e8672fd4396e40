/*
 * Names a format for messages and parses its stored text; the spellings differ, so "DoubleElim"
 * does not parse.
 */
#include "engine/postseason/bracket_format.hpp"

namespace hm::engine {

std::string_view bracket_format_name(BracketFormat f) {
  switch (f) {
    case BracketFormat::double_elim:
      return "DoubleElim";
    case BracketFormat::series:
      return "Series";
    case BracketFormat::single:
      return "Single";
  }
  // Reached only by a value outside the enum.
  return "Single";
}

std::optional<BracketFormat> parse_bracket_format_text(std::string_view text) {
  for (std::size_t i = 0; i < kBracketFormatTexts.size(); ++i) {
    if (kBracketFormatTexts[i] == text) return static_cast<BracketFormat>(i);
  }
  return std::nullopt;
}

}  // namespace hm::engine
