// The postseason stages. A stage's number is its depth: a later stage is deeper, and
// depth 0 stands for no stage at all.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace hm::engine {

enum class BracketStage : std::uint8_t {
  conference = 1,
  regional = 2,
  super = 3,
  cws = 4,
  final = 5,
};

inline constexpr std::uint8_t kNoStageDepth = 0;
inline constexpr std::uint8_t kDeepestStage = 5;

constexpr std::uint8_t stage_depth(BracketStage s) { return static_cast<std::uint8_t>(s); }

// Indexed by depth minus one.
inline constexpr std::array<std::string_view, kDeepestStage> kBracketStageTexts = {
    "conference", "regional", "super", "cws", "final"};

constexpr std::string_view bracket_stage_text(BracketStage s) {
  return kBracketStageTexts[stage_depth(s) - 1];
}

// The depth 1 to 5 of the stage with this exact text, or 0 for any other text
// ("regular" included). Never fails.
std::uint8_t parse_bracket_stage(std::string_view text);

}  // namespace hm::engine
