/*
 * Scores need as the product of two factors, one for the position's whole group and one for the
 * position alone, so an open position in a crowded group still scores low. position_group decides
 * which positions are pooled. Both counts add the caller's extra tally to the returning players.
 */
#include "engine/recruiting/position_need.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world/roster_fill.hpp"

namespace hm::engine {

namespace {

constexpr double kFullGroup = 0.1;
constexpr double kPositionFull = 0.35;

}  // namespace

std::size_t position_group(Position p) {
  if (p == Position::C) return 0;
  if (is_infield(p)) return 1;
  if (is_pitcher_position(p)) return 3;
  return 2;
}

double position_need_factor(const RecruitingProgram& program, Position position,
                            const PositionTally& extra) {
  const std::size_t group = position_group(position);
  std::int64_t count = 0;
  std::int64_t slots = 0;
  for (std::size_t p = 0; p < kPositionCount; ++p) {
    if (position_group(static_cast<Position>(p)) != group) continue;
    count += static_cast<std::int64_t>(program.ovr_by_position[p].size() + extra[p]);
    slots += kRosterTargets[p];
  }
  // Reaches 1 once about 27% of the group's slots are open; 8 players for 10 slots give 3 x 2 / 10
  // + 0.2 = 0.8.
  const double g = count >= slots ? kFullGroup
                                  : std::min(1.0, 3.0 * static_cast<double>(slots - count) /
                                                          static_cast<double>(slots) +
                                                      0.2);
  const std::size_t q = index_of(position);
  const std::int64_t e =
      kRosterTargets[q] - static_cast<std::int64_t>(program.ovr_by_position[q].size() + extra[q]);
  // One or more short gives 1, exactly on target 0.35, one over 0.35^2 = 0.1225.
  const double f = e >= 1 ? 1.0 : std::pow(kPositionFull, static_cast<double>(1 - e));
  return f * g;
}

}  // namespace hm::engine
