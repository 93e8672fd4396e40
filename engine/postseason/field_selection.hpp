// The national tournament field: the qualifiers that fit, then the best of the
// rest by RPI.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/rpi.hpp"

namespace hm::engine {

// Field order: RPI descending (a missing program counts as 0), equal RPI with
// the lower id first, as the national RPI ranks. Total, so every sort by it has
// one result.
bool before_in_field_order(const RpiMap& rpi, std::int64_t a, std::int64_t b);
void sort_in_field_order(const RpiMap& rpi, std::vector<std::int64_t>& programs);

// At most `size` programs in field order: the best `size` qualifiers, filled up
// from the map's programs in field order. Qualifiers get no seeding advantage.
std::vector<std::int64_t> select_tournament_field(std::span<const std::int64_t> qualifiers,
                                                  const RpiMap& rpi, std::uint64_t size);

}  // namespace hm::engine
