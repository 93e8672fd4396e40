/*
 * Pure arithmetic for judging a coach over the years. Expectation and the recruiting part are
 * inputs to a grade, while security and points are computed from finished grades. Security then
 * feeds the firing test; retirement and reputation stand apart.
 */
#include "engine/career/coach_evaluation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/development/rounding.hpp"

namespace hm::engine {

namespace {

constexpr double kRecruitingCap = 6.0;
constexpr std::int32_t kFiringBand = 15;
constexpr std::int32_t kMaxPoints = 15;

}  // namespace

double base_expectation(std::int64_t prestige, std::int64_t hire_prestige) {
  // Prestige 40 with hire prestige 60 expects 50; with hire prestige 20 it expects 40.
  return std::max(static_cast<double>(prestige + hire_prestige) / 2.0, static_cast<double>(prestige));
}

double recruiting_part(std::int64_t class_rank, std::int64_t expected_class_rank) {
  const double ratio = static_cast<double>(std::max<std::int64_t>(expected_class_rank, 1)) /
                       static_cast<double>(std::max<std::int64_t>(class_rank, 1));
  // A lower rank is better: expected 40 and reached 20 is a ratio of 2, worth +4. Raising both
  // ranks to at least 1 keeps the logarithm finite.
  return std::clamp(4.0 * std::log2(ratio), -kRecruitingCap, kRecruitingCap);
}

std::int32_t job_security(double g0, double g1, double g2, double g3, std::int64_t titles) {
  // The grade weights add up to 10, so four equal grades g give 2.5 g + 50, and four zeros without
  // a title give 50.
  const double weighted = (4.0 * g0 + 3.0 * g1 + 2.0 * g2 + g3) / 10.0 * 2.5 + 50.0;
  return std::clamp(round_to_i32(10.0 * static_cast<double>(titles) + weighted), 0, 100);
}

std::int32_t coach_points_for(double grade) {
  // Grade 0 gives 7.5, which rounds up to 8 points.
  return std::clamp(round_to_i32(grade * 0.5 + 7.5), 0, kMaxPoints);
}

bool fired_by_security(std::int32_t security, std::int64_t seasons, bool can_be_fired) {
  return security < kFiringBand && seasons >= kFirstFiringSeason && can_be_fired;
}

double retirement_chance(std::int64_t year, std::int64_t debut, bool original) {
  const double age = 0.01 * static_cast<double>(std::max<std::int64_t>(year - debut - 9, 0));
  return std::min(1.0, age + (original ? 0.04 : 0.01));
}

double reputation_of(std::span<const double> scores_newest_first) {
  double sum = 0.0;
  double weights = 0.0;
  const std::size_t n = std::min<std::size_t>(scores_newest_first.size(), 5);
  for (std::size_t i = 0; i < n; ++i) {
    const double w = static_cast<double>(5 - i);
    sum += w * scores_newest_first[i];
    weights += w;
  }
  // Dividing by the weights used keeps short careers fair: 80 then 60 gives (400 + 240) / 9, about
  // 71.1. With no scores the test avoids 0 / 0.
  return weights == 0.0 ? 0.0 : sum / weights;
}

}  // namespace hm::engine
