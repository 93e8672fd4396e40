// The home team's chance to beat a visitor: the one win model of the game previews and
// the season projection.
#pragma once

#include "engine/preview/team_strength.hpp"

namespace hm::engine {

// 1 / (1 + e^-x) with x = (home rating - away rating) x 0.226 + 0.149: 0.149 is the home
// side's edge, 0.226 the weight of one rating point; equal ratings give 0.5372.
double home_win_chance_by_rating(double home_rating, double away_rating);

// The same from the two teams' units, through team_rating.
double home_win_chance(const TeamStrength& away, const TeamStrength& home);

}  // namespace hm::engine
