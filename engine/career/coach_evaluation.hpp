// The arithmetic of a head coach's yearly grade: his expectation, the recruiting part, job
// security, coach points, the chance that he retires and his reputation.
#pragma once

#include <cstdint>
#include <span>

namespace hm::engine {

// max((prestige + hire prestige) / 2, prestige): a coach is judged by what his program was
// when he came, but never below what it is now.
double base_expectation(std::int64_t prestige, std::int64_t hire_prestige);

// clamp(4 log2(max(expected, 1) / max(actual, 1)), -6, 6): recruiting's part of a grade
// from the class rank a program reached and the one its prestige called for.
double recruiting_part(std::int64_t class_rank, std::int64_t expected_class_rank);

// clamp(round(10 titles + (4 g0 + 3 g1 + 2 g2 + g3) / 10 x 2.5 + 50), 0, 100), grades newest
// first (g0 this season); missing older grades count 0.
std::int32_t job_security(double g0, double g1, double g2, double g3, std::int64_t titles);

// clamp(round(grade / 2 + 7.5), 0, 15).
std::int32_t coach_points_for(double grade);

// The season at a program, counting from 1, from which a head coach can be fired.
inline constexpr std::int64_t kFirstFiringSeason = 3;

// Fired: in the danger band (below 15) from season kFirstFiringSeason on. `can_be_fired` is false
// for the user's coach when the league does not fire him.
bool fired_by_security(std::int32_t security, std::int64_t seasons, bool can_be_fired);

// min(1, 0.01 per year past nine since his debut + 0.04 for a coach of the save's first
// staffs, 0.01 for any other).
double retirement_chance(std::int64_t year, std::int64_t debut, bool original);

// Weighted mean of up to five season scores, newest first, weights 5 down to 1; 0 without
// any.
double reputation_of(std::span<const double> scores_newest_first);

}  // namespace hm::engine
