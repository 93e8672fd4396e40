// Pitcher freshness from the pitches of the last seven days.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/sim/side.hpp"

namespace hm::engine {

// One pitching line of a played game; several entries on one day add up.
struct PitchLogEntry {
  std::int32_t day = 0;
  std::uint32_t pitches = 0;
};

using PitchLog = std::vector<PitchLogEntry>;

// Readiness on `day` with both ready-in values 0. Entries after `day` or more
// than six days before it are ignored.
Readiness pitcher_freshness(std::span<const PitchLogEntry> log, std::int32_t day, double stamina);

// Full readiness on `day`, with the days until he may start and relieve if he
// pitches no more (later log entries are not assumed).
Readiness days_until_available(std::span<const PitchLogEntry> log, std::int32_t day,
                               double stamina);

}  // namespace hm::engine
