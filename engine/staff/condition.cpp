/*
 * Scores how fresh a hitter is from the games he played over the past week. appearance_load gives
 * a game its repeatable workload factor, appearance_points turns that into points by position and
 * role, and hitter_condition adds the points up by day and subtracts what rest has not yet
 * forgiven, plus a cost for consecutive days.
 */
#include "engine/staff/condition.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/rng.hpp"

namespace hm::engine {

namespace {

constexpr int kWindowDays = 7;
constexpr double kForgivenPerDay = 12.0;
constexpr double kStreakCost = 5.0;

}  // namespace

Appearance appearance_load(std::int32_t day, std::optional<Position> position, bool started,
                           std::uint64_t save_seed, std::int64_t game_id, std::int64_t player_id) {
  Rng rng(seed_hash(save_seed, tags::hitter_workload, game_id, player_id));
  const auto load = static_cast<std::uint8_t>(50 + rng.range(0, 100));
  return Appearance{day, load, position, started};
}

double appearance_points(const Appearance& a) {
  double base = 12;
  if (a.position == Position::C) {
    base = 30;
  } else if (!a.position || a.position == Position::DH) {
    base = 6;
  }
  if (!a.started) base /= 3;
  return a.load * base / 100;
}

std::uint8_t hitter_condition(std::span<const Appearance> appearances, std::int32_t day) {
  std::array<double, kWindowDays> load{};
  std::array<bool, kWindowDays> played{};
  for (const Appearance& a : appearances) {
    // Widened before subtracting, so that distant day numbers can't overflow.
    const std::int64_t back = static_cast<std::int64_t>(day) - a.day;
    if (back < 0 || back >= kWindowDays) continue;
    // Two games on one day add up first, and that day's forgiveness then applies once to the sum.
    load[back] += appearance_points(a);
    played[back] = true;
  }
  // Counts back from yesterday and stops at the first day off; a game on the day itself doesn't
  // count.
  int streak = 0;
  while (streak + 1 < kWindowDays && played[streak + 1]) ++streak;
  double overload = std::max(load[0], 0.0);
  for (int k = 1; k < kWindowDays; ++k) overload += std::max(load[k] - kForgivenPerDay * k, 0.0);
  // A catcher who started yesterday at load 100 has 30 - 12 = 18 points left and stands at 82; a
  // single day costs nothing for the streak.
  const double condition = std::floor(100 - kStreakCost * std::max(streak - 1, 0) - overload);
  return static_cast<std::uint8_t>(std::clamp(condition, 0.0, 100.0));
}

}  // namespace hm::engine
