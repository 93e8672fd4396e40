// The rating percentage index: a program's weighted winning percentage blended
// with its opponents' and their opponents' plain winning percentages.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

namespace hm::engine {

// One played game seen from one of its two teams; every game gives two
// entries, the home team's first.
struct PlayedGame {
  std::int64_t program_id = 0;
  std::int64_t opponent_id = 0;
  bool won = false;
  bool home = false;  // true in the home team's entry

  bool operator==(const PlayedGame&) const = default;
};

struct RpiEntry {
  double rpi = 0.0;
  double owp = 0.0;   // opponents' winning percentage
  double oowp = 0.0;  // opponents' opponents' winning percentage

  bool operator==(const RpiEntry&) const = default;
};

// Program id to RPI. A program without a played game has no entry and counts
// as 0 wherever the map is read (see rpi_of).
using RpiMap = std::unordered_map<std::int64_t, double>;

// One entry per program that appears as `program_id` in the games. Sums run in
// input order, so the result does not depend on any map's iteration order.
std::unordered_map<std::int64_t, RpiEntry> compute_rpi(std::span<const PlayedGame> games);

// The rpi field of compute_rpi.
RpiMap rpi_map(std::span<const PlayedGame> games);

// The program's RPI, 0 when it is missing from the map.
double rpi_of(const RpiMap& rpi, std::int64_t program_id);

}  // namespace hm::engine
