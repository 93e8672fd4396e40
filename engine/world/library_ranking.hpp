// Which library roster each program of a new world starts with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hm::engine {

class Rng;

struct ProgramRankEntry {
  std::uint8_t prestige = 0;
  std::uint64_t draw = 0;   // a 64-bit draw that breaks prestige ties
  std::size_t index = 0;    // the program's place in the list being ranked
};

// Weakest first: by prestige, then draw, then index, all ascending. The
// entries are all different, so the order is fully determined.
void sort_program_ranking(std::vector<ProgramRankEntry>& entries);

struct LibraryIndexRange {
  std::int32_t lo = 0;
  std::int32_t hi = 0;  // inclusive
};

// The slice of the sorted library for the program of rank `rank` (from 0)
// among `programs`: floor(W*X/n) to min(W-1, max(floor(W*(X+1)/n),
// floor(W*X/n)+1) - 1), so stronger programs get stronger rosters.
LibraryIndexRange library_index_range(std::size_t rank, std::size_t programs, std::size_t library_size);

// One range draw (two steps) within that slice.
std::size_t draw_library_index(std::size_t rank, std::size_t programs, std::size_t library_size, Rng& rng);

}  // namespace hm::engine
