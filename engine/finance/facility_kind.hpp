// The five kinds of facility a program has, always in this order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::engine {

enum class FacilityKind : std::uint8_t { stadium, clubhouse, indoor, dev_center, field };

inline constexpr std::size_t kFacilityKindCount = 5;
inline constexpr std::array<std::string_view, kFacilityKindCount> kFacilityKindKeys = {
    "stadium", "clubhouse", "indoor", "dev_center", "field"};

constexpr std::string_view facility_kind_key(FacilityKind k) {
  return kFacilityKindKeys[static_cast<std::size_t>(k)];
}

constexpr std::optional<FacilityKind> parse_facility_kind(std::string_view key) {
  for (std::size_t i = 0; i < kFacilityKindCount; ++i) {
    if (kFacilityKindKeys[i] == key) return static_cast<FacilityKind>(i);
  }
  return std::nullopt;
}

// One facility of a program as the rules see it: its age is the current year less the
// year its level opened or was last renovated.
struct FacilityRow {
  std::int64_t age = 0;
  std::int64_t level = 0;
  FacilityKind kind = FacilityKind::stadium;
};

}  // namespace hm::engine
