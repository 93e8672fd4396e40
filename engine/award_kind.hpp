// The kinds of season award a player can win, as stored in `awards`.`kind`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::engine {

enum class AwardKind : std::uint8_t {
  player_of_year,
  pitcher_of_year,
  freshman_of_year,
  all_american,
  all_conference,
  gold_glove,
  silver_slugger,
};

inline constexpr std::array<std::string_view, 7> kAwardKindTexts = {
    "player_of_year", "pitcher_of_year", "freshman_of_year", "all_american",
    "all_conference", "gold_glove",      "silver_slugger"};

constexpr std::string_view award_kind_text(AwardKind k) {
  return kAwardKindTexts[static_cast<std::size_t>(k)];
}

// Exact, case-sensitive whole-text match.
std::optional<AwardKind> parse_award_kind(std::string_view text);

}  // namespace hm::engine
