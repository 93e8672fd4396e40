// How the staff ranks pitchers: as season-long starters and relievers by
// their ratings, and on a game day with their freshness counted in. Every
// order is stable: pitchers of equal value keep the order passed in.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/sim/side.hpp"

namespace hm::engine {

enum class PitchingRole : std::uint8_t { starter, reliever };

// The role's weighted ratings over 100: his overall in that role.
double role_rating(const Pitcher& p, PitchingRole role);
// The role rating, plus 3 when he is listed in that role.
double role_value(const Pitcher& p, PitchingRole role);
// The role rating with fastball, offspeed and control lowered by what he lacks
// in readiness and the stamina term scaled by it.
double day_rating(const Pitcher& p, PitchingRole role);
// The day rating, plus 3 when he is listed in that role; equal to the role
// value at readiness 100.
double day_value(const Pitcher& p, PitchingRole role);

// The first four pitchers by starter value (all of them when fewer).
std::vector<std::size_t> pick_rotation(std::span<const Pitcher> pitchers);
// Every pitcher outside the rotation, by reliever value.
std::vector<std::size_t> rank_bullpen(std::span<const Pitcher> pitchers,
                                      std::span<const std::size_t> rotation);
std::vector<std::size_t> sort_by_role_value(std::vector<std::size_t> indices,
                                            std::span<const Pitcher> pitchers, PitchingRole role);
// By starter day value.
std::vector<std::size_t> sort_pitchers_for_start(std::vector<std::size_t> indices,
                                                 std::span<const Pitcher> pitchers);
// Relief-available pitchers first, each group by reliever day value.
std::vector<std::size_t> day_bullpen_order(std::vector<std::size_t> indices,
                                           std::span<const Pitcher> pitchers);
// Every pitcher as the user's starter choices are listed: those fit to start
// first, each group by starter day rating (no listing bonus), equal ones in
// the order passed in.
std::vector<std::size_t> start_candidate_order(std::span<const Pitcher> pitchers);

}  // namespace hm::engine
