/*
 * Orders programs from weakest to strongest and maps each rank to a slice of the library, from
 * which one roster is drawn.
 */
#include "engine/world/library_ranking.hpp"

#include <algorithm>
#include <tuple>

#include "engine/panic.hpp"
#include "engine/rng.hpp"

namespace hm::engine {

void sort_program_ranking(std::vector<ProgramRankEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const ProgramRankEntry& a, const ProgramRankEntry& b) {
    return std::tie(a.prestige, a.draw, a.index) < std::tie(b.prestige, b.draw, b.index);
  });
}

LibraryIndexRange library_index_range(std::size_t rank, std::size_t programs, std::size_t library_size) {
  HM_ASSERT(rank < programs && library_size > 0, "library rank out of range");
  const std::size_t w = library_size;
  // Multiplying before dividing keeps the floor exact; dividing first would lose the remainder.
  const std::size_t lo = w * rank / programs;
  const std::size_t next = w * (rank + 1) / programs;
  // With 10 rosters and 4 programs the slices are 0-1, 2-4, 5-6 and 7-9. With more programs than
  // rosters next can equal lo, and lo + 1 then keeps the slice at one entry.
  const std::size_t hi = std::min(w - 1, std::max(next, lo + 1) - 1);
  return {static_cast<std::int32_t>(lo), static_cast<std::int32_t>(hi)};
}

std::size_t draw_library_index(std::size_t rank, std::size_t programs, std::size_t library_size, Rng& rng) {
  const LibraryIndexRange range = library_index_range(rank, programs, library_size);
  return static_cast<std::size_t>(rng.range(range.lo, range.hi));
}

}  // namespace hm::engine
