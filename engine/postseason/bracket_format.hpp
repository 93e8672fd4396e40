// How a bracket is played; each format has a fixed number of teams.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::engine {

enum class BracketFormat : std::uint8_t {
  double_elim,  // four teams, out after a second loss
  series,       // two teams, best of three
  single,       // two teams, one game
};

inline constexpr std::array<std::string_view, 3> kBracketFormatTexts = {"double_elim", "series",
                                                                        "single"};

// The stored text.
constexpr std::string_view bracket_format_text(BracketFormat f) {
  return kBracketFormatTexts[static_cast<std::size_t>(f)];
}

// The name used in assertion messages: "DoubleElim", "Series", "Single".
std::string_view bracket_format_name(BracketFormat f);

constexpr std::size_t bracket_team_count(BracketFormat f) {
  return f == BracketFormat::double_elim ? 4 : 2;
}

// Exact match of a stored text.
std::optional<BracketFormat> parse_bracket_format_text(std::string_view text);

}  // namespace hm::engine
