// How well a program's season went, 15 to 99: its RPI standing and how far it went.
#pragma once

#include "engine/season_finish.hpp"

namespace hm::engine {

// min(99, 15 + 75 * clamp(x, 0, 1)^1.8 + bonus), x the RPI standing as a fraction (1 for
// the top program); the bonus by finish is 0, 0, 4, 8, 14, 18, 24 from none to champion.
double season_score(double x, SeasonFinish finish);

}  // namespace hm::engine
