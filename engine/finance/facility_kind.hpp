// The five kinds of facility a program has, always in this order, and one facility as the
// rules see it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::engine {

// The order is the listing order of every facility table and breaks every tie between kinds.
enum class FacilityKind : std::uint8_t { stadium, clubhouse, indoor, dev_center, field };

inline constexpr std::size_t kFacilityKindCount = 5;

inline constexpr std::array<FacilityKind, kFacilityKindCount> kFacilityKinds = {
    FacilityKind::stadium, FacilityKind::clubhouse, FacilityKind::indoor, FacilityKind::dev_center,
    FacilityKind::field};

inline constexpr std::array<std::string_view, kFacilityKindCount> kFacilityKeys = {
    "stadium", "clubhouse", "indoor", "dev_center", "field"};

inline constexpr std::array<std::string_view, kFacilityKindCount> kFacilityLabels = {
    "Stadium", "Clubhouse", "Indoor Practice Facility", "Player Development Center", "Field and Lighting"};

constexpr std::size_t index_of(FacilityKind k) { return static_cast<std::size_t>(k); }

// The stored text (`facilities`.`kind`, `projects`.`kind`, booster wishes).
constexpr std::string_view facility_key(FacilityKind k) { return kFacilityKeys[index_of(k)]; }
constexpr std::string_view facility_label(FacilityKind k) { return kFacilityLabels[index_of(k)]; }

// Exact, case-sensitive; any other text is no kind, and readers skip such rows.
constexpr std::optional<FacilityKind> parse_facility_kind(std::string_view key) {
  for (FacilityKind k : kFacilityKinds) {
    if (facility_key(k) == key) return k;
  }
  return std::nullopt;
}

// One facility of a program: its age is the current year less the year its level opened or
// was last renovated.
struct FacilityRow {
  std::int64_t age = 0;
  std::uint8_t level = 0;  // 0 to 5
  FacilityKind kind = FacilityKind::stadium;

  bool operator==(const FacilityRow&) const = default;
};

}  // namespace hm::engine
