// The home team's chance to beat a visitor, from the two teams' units.
#pragma once

#include "engine/preview/team_strength.hpp"

namespace hm::engine {

// 1 / (1 + e^-x) with x = (team_rating(home) - team_rating(away)) x 0.226 + 0.149: even
// teams give the home side 0.5372.
double home_win_chance(const TeamStrength& away, const TeamStrength& home);

}  // namespace hm::engine
