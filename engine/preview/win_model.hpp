// The one number that turns two team ratings into a home win chance.
#pragma once

namespace hm::engine {

// 1 / (1 + e^-(0.226 (home - away) + 0.149)): 0.149 is the home side's edge, 0.226 the
// weight of one rating point. Equal ratings give about 0.537.
double home_win_chance(double home_rating, double away_rating);

}  // namespace hm::engine
