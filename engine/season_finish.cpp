/*
 * Turns a bracket depth into a SeasonFinish by a checked cast, and text into one by searching the
 * name table, whose index is the enum value.
 */
#include "engine/season_finish.hpp"

#include "engine/bracket_stage.hpp"
#include "engine/panic.hpp"

namespace hm::engine {

SeasonFinish finish_from_depth(std::uint8_t depth) {
  HM_ASSERT(depth <= kDeepestStage, "bracket depth above the final");
  return static_cast<SeasonFinish>(depth);
}

std::optional<SeasonFinish> parse_finish(std::string_view text) {
  for (std::size_t i = 0; i < kSeasonFinishCount; ++i) {
    if (kSeasonFinishTexts[i] == text) return static_cast<SeasonFinish>(i);
  }
  return std::nullopt;
}

}  // namespace hm::engine
