/*
 * Averages the distances from one program to the others in its group and scales the mean into a
 * travel amount. Others at 80 and 120 miles average 100, giving 85,000.
 */
#include "engine/world/program_distances.hpp"

#include <cmath>
#include <limits>

#include "engine/world/hometown.hpp"

namespace hm::engine {

namespace {

constexpr double kBaseTravel = 60'000.0;
constexpr double kTravelPerMile = 250.0;

}  // namespace

std::int64_t program_distances(const ProgramLocation& program, std::span<const ProgramLocation> group) {
  double sum = 0.0;
  std::size_t count = 0;
  for (const ProgramLocation& other : group) {
    if (other.id == program.id) continue;
    sum += haversine_miles(program.lat, program.lon, other.lat, other.lon);
    ++count;
  }
  const double mean = count == 0 ? 0.0 : sum / static_cast<double>(count);
  const double travel = std::round(mean * kTravelPerMile + kBaseTravel);
  constexpr double kLimit = 9.2233720368547758e18;  // 2^63
  // Written as a negation so that NaN lands here too; casting NaN or an out-of-range double to an
  // integer is undefined.
  if (!(travel < kLimit)) return std::numeric_limits<std::int64_t>::max();
  if (travel < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(travel);
}

}  // namespace hm::engine
