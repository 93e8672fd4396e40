// How many starts a week a regular can expect under a rest line, by
// position: estimated once per process by simulation, shown beside the depth
// chart.
#pragma once

#include <array>
#include <cstdint>

#include "engine/position.hpp"

namespace hm::engine {

inline constexpr std::size_t kRestLines = 101;  // rest lines 0 to 100
using WeeklyStartsTable = std::array<std::array<double, kRestLines>, 9>;

// The mean starts per week over weeks 5 to 8 of 32 simulated eight-week runs
// of four games a week (Tue, Fri, Sat, Sun). Run r seeds each game day's
// generator from (r, hitter-workload tag, day); a start draws its load factor.
double simulate_weekly_starts(Position position, std::uint8_t rest_line);

// Rows C, 1B, 2B, SS, 3B, LF, CF, RF, DH. Built on the first call (later and
// concurrent first callers wait for it) and never changed; the same for
// every save and run.
const WeeklyStartsTable& weekly_starts_table();

}  // namespace hm::engine
