/*
 * Rates how rested a pitcher is from his recent pitch log and finds how soon he may start or
 * relieve. pitcher_freshness sums pitches by day, turns what has not yet been recovered into a
 * percentage and applies the availability rules. days_until_available reruns it on later days,
 * assuming no further outings.
 */
#include "engine/sim/readiness.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hm::engine {

namespace {

constexpr int kWindowDays = 7;
constexpr int kMaxReadyIn = 7;

// An unsigned sum that wraps comes out smaller than either operand, which is how overflow is
// detected.
std::uint32_t saturating_add(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t sum = a + b;
  return sum < a ? std::numeric_limits<std::uint32_t>::max() : sum;
}

}  // namespace

Readiness pitcher_freshness(std::span<const PitchLogEntry> log, std::int32_t day, double stamina) {
  // pitches_by_back[k]: pitches on day - k.
  std::array<std::uint32_t, kWindowDays> pitches_by_back{};
  for (const PitchLogEntry& entry : log) {
    // Widening to 64 bits first keeps the subtraction from overflowing for extreme days.
    const std::int64_t back = static_cast<std::int64_t>(day) - entry.day;
    if (back < 0 || back >= kWindowDays) continue;
    pitches_by_back[back] = saturating_add(pitches_by_back[back], entry.pitches);
  }

  // Each day of rest since an outing recovers the daily allowance.
  const double allowance = (std::clamp(stamina, 20.0, 80.0) - 50.0) * 0.12 + 27.0;
  double overload = 0.0;
  for (int k = 0; k < kWindowDays; ++k) {
    const auto p = static_cast<double>(pitches_by_back[k]);
    if (p <= 0.0) continue;
    // At stamina 50 the allowance is 27. A 50-pitch outing loads 50 + 8 + 6 = 64, leaving 37 after
    // one day (63 percent), 10 after two (90 percent) and nothing after three.
    const double load = std::min(p + 0.4 * std::max(p - 30.0, 0.0) + 6.0, 150.0);
    overload += std::max(load - k * allowance, 0.0);
  }

  Readiness r;
  // Counts unbroken pitching days back from yesterday, today excluded. Three in a row cost 16
  // points.
  int streak = 0;
  while (streak + 1 < kWindowDays && pitches_by_back[streak + 1] > 0) ++streak;
  r.consecutive_days = static_cast<std::uint8_t>(streak);
  const double streak_cost = 8.0 * std::max(streak - 1, 0);
  const double percent = std::floor(100.0 - streak_cost - overload);
  r.percent = static_cast<std::uint8_t>(std::clamp(percent, 0.0, 100.0));

  r.pitched_today = pitches_by_back[0] > 0;
  const bool three_straight =
      pitches_by_back[1] > 0 && pitches_by_back[2] > 0 && pitches_by_back[3] > 0;
  const bool may_pitch = !r.pitched_today && !three_straight;
  r.start_available = may_pitch && r.percent > 84;
  r.relief_available = may_pitch && r.percent > 74;

  std::uint32_t total = 0;
  for (std::uint32_t p : pitches_by_back) total = saturating_add(total, p);
  r.pitches_7_days = total;
  r.start_ready_in = 0;
  r.relief_ready_in = 0;
  return r;
}

Readiness days_until_available(std::span<const PitchLogEntry> log, std::int32_t day,
                               double stamina) {
  Readiness r = pitcher_freshness(log, day, stamina);
  std::vector<PitchLogEntry> kept;
  kept.reserve(log.size());
  // Later entries must go, or moving the day forward would count them as outings already made.
  for (const PitchLogEntry& entry : log) {
    if (entry.day <= day) kept.push_back(entry);
  }
  bool start_found = false;
  bool relief_found = false;
  // By k = 7 every kept entry has left the seven-day window, so the search needs to go no further.
  for (int k = 0; k <= kMaxReadyIn && !(start_found && relief_found); ++k) {
    const Readiness later = pitcher_freshness(kept, day + k, stamina);
    if (!start_found && later.start_available) {
      r.start_ready_in = static_cast<std::uint8_t>(k);
      start_found = true;
    }
    if (!relief_found && later.relief_available) {
      r.relief_ready_in = static_cast<std::uint8_t>(k);
      relief_found = true;
    }
  }
  if (!start_found) r.start_ready_in = kMaxReadyIn;
  if (!relief_found) r.relief_ready_in = kMaxReadyIn;
  return r;
}

}  // namespace hm::engine
