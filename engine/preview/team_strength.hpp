// A team summed up in four units on the 20-80 scale, and the one number that stands for it.
#pragma once

#include <cstddef>
#include <span>

#include "engine/sim/side.hpp"
#include "engine/staff/lineup_types.hpp"

namespace hm::engine {

struct TeamStrength {
  double lineup = 0.0;
  double defense = 0.0;
  double rotation = 0.0;
  double bullpen = 0.0;

  bool operator==(const TeamStrength&) const = default;
};

// A team too short to field a lineup and a staff: the bottom of the scale in every unit.
inline constexpr TeamStrength kShortRosterStrength{20.0, 20.0, 20.0, 20.0};

// (0.106 lineup + 0.036 defense + 0.048 rotation + 0.036 bullpen) / 0.226, summed in that
// order.
double team_rating(const TeamStrength& s);

// The four units of a lineup (hitters by index with the position each plays), a rotation
// and a bullpen order (pitchers by index). Lineup: mean batting value, 0 when empty.
// Defense: fielders' glove-and-arm values (gloves lowered by the out-of-position penalty)
// weighted by their position's weight, 50 with no fielder. Rotation: mean starter rating,
// 0 when empty. Bullpen: the first five relievers' ratings weighted 0.28 down to 0.12,
// 30 with none.
TeamStrength lineup_strength(std::span<const Hitter> hitters, std::span<const LineupSlot> lineup,
                             std::span<const Pitcher> pitchers,
                             std::span<const std::size_t> rotation,
                             std::span<const std::size_t> relievers);

// A pregame Side: its lineup as played, the starter alone as the rotation, the bullpen in
// its order; the bench does not count.
TeamStrength preview_side_strength(const Side& side);

}  // namespace hm::engine
