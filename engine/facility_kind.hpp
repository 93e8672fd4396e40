// The five kinds of facility a program runs, with their stored texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::engine {

enum class FacilityKind : std::uint8_t { stadium, clubhouse, indoor, dev_center, field };

inline constexpr std::array<std::string_view, 5> kFacilityKindTexts = {"stadium", "clubhouse", "indoor",
                                                                       "dev_center", "field"};

constexpr std::string_view facility_kind_text(FacilityKind k) {
  return kFacilityKindTexts[static_cast<std::size_t>(k)];
}

// One of the five texts exactly; anything else is none.
constexpr std::optional<FacilityKind> parse_facility_kind(std::string_view text) {
  for (std::size_t i = 0; i < kFacilityKindTexts.size(); ++i)
    if (kFacilityKindTexts[i] == text) return static_cast<FacilityKind>(i);
  return std::nullopt;
}

}  // namespace hm::engine
