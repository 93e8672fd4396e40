// How interested a recruit is in a program: five parts worked out from the save on every
// call, never stored, plus this year's pitch gains.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/recruiting/recruiting_world.hpp"

namespace hm::engine {

struct InterestParts {
  std::int32_t prestige = 0;
  std::int32_t location = 0;
  std::int32_t playing_time = 0;
  std::int32_t fit = 0;
  std::int32_t facilities = 0;

  std::int32_t sum() const { return prestige + location + playing_time + fit + facilities; }
};

// Great-circle miles between two points given in degrees.
double miles_between(double lat1, double lon1, double lat2, double lon2);

// Pure: prestige weighed by stars, closeness to home (same state +5), the depth chart at his
// position, a seeded affinity 0..10 (hash of the seed, 0xf17, recruit and program) and the
// clubhouse.
InterestParts recruit_interest_parts(std::int64_t seed, const ClassRecruit& recruit,
                                     const RecruitingProgram& program);

// The interest table, recruits by programs, row-major: the parts' sum plus each pair's gains.
std::vector<std::int32_t> baseline_interest(std::span<const ClassRecruit> recruits,
                                            std::span<const RecruitingProgram> programs,
                                            std::int64_t seed, const PitchGains& gains);

// The two parts that only the pair's places, states, ids and the seed decide, location plus
// fit, laid out as the interest table. Neither a home nor a campus moves during a year, so
// a caller may keep this table for the year's loads.
std::vector<std::int32_t> fixed_interest_parts(std::span<const ClassRecruit> recruits,
                                               std::span<const RecruitingProgram> programs, std::int64_t seed);

// The same table as above from `fixed`, the fixed parts of this class and these programs.
std::vector<std::int32_t> baseline_interest(std::span<const std::int32_t> fixed,
                                            std::span<const ClassRecruit> recruits,
                                            std::span<const RecruitingProgram> programs, const PitchGains& gains);

// The roster spots returning players leave open, never below 0.
std::uint64_t open_roster_slots(const RecruitingProgram& program);

}  // namespace hm::engine
