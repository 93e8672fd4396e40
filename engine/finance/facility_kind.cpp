/*
 * Finds the facility kind whose stored key equals a text exactly, or none.
 */
#include "engine/finance/facility_kind.hpp"

namespace hm::engine {

std::optional<FacilityKind> parse_facility_kind(std::string_view text) {
  for (FacilityKind k : kFacilityKinds) {
    if (facility_key(k) == text) return k;
  }
  return std::nullopt;
}

}  // namespace hm::engine
