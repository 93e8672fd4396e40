#include "engine/bracket_stage.hpp"

namespace hm::engine {

std::uint8_t parse_bracket_stage(std::string_view text) {
  for (std::size_t i = 0; i < kBracketStageTexts.size(); ++i) {
    if (kBracketStageTexts[i] == text) return static_cast<std::uint8_t>(i + 1);
  }
  return kNoStageDepth;
}

}  // namespace hm::engine
