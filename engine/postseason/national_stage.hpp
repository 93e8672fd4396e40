// The stages of the national tournament and which of them a field size plays.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/bracket_stage.hpp"

namespace hm::engine {

enum class NationalStage : std::uint8_t { regional = 0, super = 1, cws = 2 };

constexpr BracketStage to_bracket_stage(NationalStage s) {
  switch (s) {
    case NationalStage::regional:
      return BracketStage::regional;
    case NationalStage::super:
      return BracketStage::super;
    case NationalStage::cws:
      return BracketStage::cws;
  }
  return BracketStage::cws;
}

// "regional", "super" or "cws".
constexpr std::string_view national_stage_text(NationalStage s) {
  return bracket_stage_text(to_bracket_stage(s));
}

// The national stages played for a field size, in order; the national final
// follows the last. 64: regional, super, cws; 32: regional, cws; 16: super,
// cws; any other size: cws alone (only the first eight of the field play).
std::span<const NationalStage> national_stages(std::uint64_t field);

}  // namespace hm::engine
