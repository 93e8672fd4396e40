// The staff's depth chart and the day's rest substitutions.
#pragma once

#include <span>
#include <vector>

#include "engine/staff/lineup_types.hpp"

namespace hm::engine {

// One row per position in fill order for a valid lineup of `hitters`: the
// best qualifying hitter outside the lineup as backup, and a rest line that
// rises the closer his value comes to the starter's (60 without a backup).
std::vector<DepthRow> auto_depth_chart(std::span<const Hitter> hitters,
                                       std::span<const LineupSlot> lineup);

// The day's lineup: walking the fill order, a starter below his rest line and
// below his backup's condition gives his slot to a backup not yet in the
// lineup. Batting order and positions stay.
std::vector<LineupSlot> apply_rest_lines(std::span<const Hitter> hitters,
                                         std::span<const LineupSlot> lineup,
                                         std::span<const DepthRow> depth);

}  // namespace hm::engine
