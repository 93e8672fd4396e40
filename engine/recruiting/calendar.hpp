// The recruiting calendar kept in the game row's recruiting_week.
#pragma once

#include <cstdint>

namespace hm::engine {

constexpr std::int32_t kLastPitchingWeek = 4;  // weeks 1 to 4 are for pitching and scouting
constexpr std::int32_t kSigningWeek = 5;       // signing day, resolved in waves
constexpr std::int32_t kSigningClosed = 6;     // every wave resolved, rosters full

constexpr bool is_pitching_week(std::int64_t week) { return week >= 1 && week <= kLastPitchingWeek; }

}  // namespace hm::engine
