// The library of ready-made rosters that a new world's programs start from.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/grade.hpp"
#include "engine/position.hpp"
#include "engine/world/rating_list.hpp"

namespace hm::engine {

inline constexpr std::size_t kLibraryRosterSize = 34;

struct LibraryPlayer {
  RatingList ratings;  // tenths, 200..800
  std::uint8_t years = 0;  // years already spent in college, 0..3
  Position position = Position::C;
  Grade potential = Grade::C;
};

struct LibraryRoster {
  std::uint8_t strength = 0;  // only the order of the levels matters
  std::vector<LibraryPlayer> players;  // exactly 34, file order
};

// Sorted by strength, ascending; equal strengths keep their file order.
using RosterLibrary = std::vector<LibraryRoster>;

// Decodes a "QLR1" file (little-endian):
//   "QLR1", u32 roster count, then per roster: u8 strength and 34 players of
//   u8 years, u8 position, u8 potential, u16 ratings x8 (hitter) or x5 (pitcher).
// Any malformed byte stops the program; the file ships with the program.
RosterLibrary load_roster_library(std::string_view bytes);

// The embedded library, decoded once on first use (thread-safe) and kept.
const RosterLibrary& roster_library();

}  // namespace hm::engine
