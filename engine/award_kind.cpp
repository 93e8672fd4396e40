#include "engine/award_kind.hpp"

namespace hm::engine {

std::optional<AwardKind> parse_award_kind(std::string_view text) {
  for (std::size_t i = 0; i < kAwardKindTexts.size(); ++i) {
    if (kAwardKindTexts[i] == text) return static_cast<AwardKind>(i);
  }
  return std::nullopt;
}

}  // namespace hm::engine
