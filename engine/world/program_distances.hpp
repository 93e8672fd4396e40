// The travel estimate of a program among a group of programs.
#pragma once

#include <cstdint>
#include <span>

namespace hm::engine {

struct ProgramLocation {
  std::int64_t id = 0;
  double lat = 0.0;  // degrees
  double lon = 0.0;
};

// 60,000 plus 250 per mile of the mean great-circle distance to the group's other
// programs (entries with the program's own id are left out), rounded half away from zero;
// 60,000 when there is no other program. Saturates at the 64-bit range.
std::int64_t program_distances(const ProgramLocation& program, std::span<const ProgramLocation> group);

}  // namespace hm::engine
