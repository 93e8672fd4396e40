// The nine phases of a season, in the order the season goes through them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hm::engine {

enum class Phase : std::uint8_t {
  preseason,
  regular_season,
  postseason,
  postseason_wrap,
  program_investment,
  roster_attrition,
  recruiting,
  class_rankings,
  development,
};

inline constexpr std::size_t kPhaseCount = 9;

inline constexpr std::array<std::string_view, kPhaseCount> kPhaseTexts = {
    "preseason",          "regular_season",   "postseason",
    "postseason_wrap",    "program_investment", "roster_attrition",
    "recruiting",         "class_rankings",   "development"};

constexpr std::string_view phase_text(Phase p) { return kPhaseTexts[static_cast<std::size_t>(p)]; }

// Exact, case-sensitive whole-text match.
std::optional<Phase> parse_phase(std::string_view text);

// "unknown phase '{text}'"
std::string unknown_phase_text(std::string_view text);

}  // namespace hm::engine
