/*
 * Maps text to a Phase by its index in kPhaseTexts, so that table must stay in enum order.
 */
#include "engine/phase.hpp"

namespace hm::engine {

std::optional<Phase> parse_phase(std::string_view text) {
  for (std::size_t i = 0; i < kPhaseCount; ++i) {
    if (kPhaseTexts[i] == text) return static_cast<Phase>(i);
  }
  return std::nullopt;
}

std::string unknown_phase_text(std::string_view text) {
  return "unknown phase '" + std::string(text) + "'";
}

}  // namespace hm::engine
