// The season close's booster step: boosters react to the season, some leave, wishes come
// true, new boosters and former players join.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/rushmore/rushmore_step.hpp"

namespace hm::app {

// The program's former players who may become boosters, in list order: at least two seasons
// there, 3.0 WAR or more, a career score of 0.45 or more, gone for five seasons by `year`,
// and not already a booster anywhere. (player id, career score) pairs.
std::vector<std::pair<std::int64_t, double>> alumni_booster_candidates(const RushmoreCandidates& lists,
                                                                      std::int64_t program_id, std::int64_t year,
                                                                      const std::unordered_set<std::int64_t>& taken);

}  // namespace hm::app
