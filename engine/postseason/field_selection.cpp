/*
 * Picks the national field by sorting with one shared order. Qualifiers are ranked and cut to
 * size, free places go to the best remaining programs of the RPI map, and the result is ranked
 * again.
 */
#include "engine/postseason/field_selection.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/ranking.hpp"

namespace hm::engine {

bool before_in_field_order(const RpiMap& rpi, std::int64_t a, std::int64_t b) {
  return ranks_before(rpi_of(rpi, a), a, rpi_of(rpi, b), b);
}

void sort_in_field_order(const RpiMap& rpi, std::vector<std::int64_t>& programs) {
  std::sort(programs.begin(), programs.end(),
            [&rpi](std::int64_t a, std::int64_t b) { return before_in_field_order(rpi, a, b); });
}

std::vector<std::int64_t> select_tournament_field(std::span<const std::int64_t> qualifiers,
                                                  const RpiMap& rpi, std::uint64_t size) {
  std::vector<std::int64_t> field(qualifiers.begin(), qualifiers.end());
  // Sorting first makes the resize below drop the lowest-ranked qualifiers.
  sort_in_field_order(rpi, field);
  // More qualifiers than places: the lowest RPIs drop out and nobody enters at large.
  if (field.size() > size) field.resize(static_cast<std::size_t>(size));

  // With an empty map nobody can be added, so the field may stay short.
  if (field.size() < size && !rpi.empty()) {
    std::unordered_set<std::int64_t> in_field(field.begin(), field.end());
    std::vector<std::int64_t> ranked;
    ranked.reserve(rpi.size());
    for (const auto& [program, value] : rpi) ranked.push_back(program);
    sort_in_field_order(rpi, ranked);
    for (std::int64_t program : ranked) {
      if (field.size() >= size) break;
      // The insert fails for a program already in the field, so a qualifier is not added again.
      if (in_field.insert(program).second) field.push_back(program);
    }
  }

  // Programs added above sit behind weaker qualifiers: 0.400 followed by 0.600 must change places.
  sort_in_field_order(rpi, field);
  return field;
}

}  // namespace hm::engine
