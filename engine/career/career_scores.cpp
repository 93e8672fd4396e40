#include "engine/career/career_scores.hpp"

#include <algorithm>
#include <cmath>

namespace hm::engine {

namespace {

constexpr double kFloor = 15.0;
constexpr double kSpan = 75.0;
constexpr double kCurve = 1.8;
constexpr double kCap = 99.0;
constexpr double kPaceBand = 4.0;

// Bonus of a rank by the share of the field it reaches, first match wins.
double field_bonus(double rank, double field) {
  if (rank <= field / 8.0) return 10.0;
  if (rank <= field / 4.0) return 7.0;
  if (rank <= field / 2.0) return 5.0;
  if (rank <= field) return 3.0;
  if (rank <= 1.5 * field) return 1.0;
  return 0.0;
}

}  // namespace

double standing_fraction(std::optional<std::uint64_t> rank, std::uint64_t programs) {
  if (!rank) return 0.0;
  if (programs < 2) return 1.0;
  const std::uint64_t above = *rank == 0 ? 0 : *rank - 1;
  return 1.0 - static_cast<double>(above) / static_cast<double>(programs - 1);
}

double rank_score(std::uint64_t rank, std::uint64_t programs, std::uint64_t field) {
  const double t = std::clamp(standing_fraction(rank, programs), 0.0, 1.0);
  const double base = std::min(kCap, kFloor + kSpan * std::pow(t, kCurve));
  const double bonus = field_bonus(static_cast<double>(std::max<std::uint64_t>(rank, 1)), static_cast<double>(field));
  return std::min(kCap, base + bonus);
}

double evaluation_score(double x, std::uint64_t rank, std::uint64_t programs, std::uint64_t field) {
  return (rank_score(rank, programs, field) + x) * 0.5;
}

MandateGoal expected_finish(double expectation, std::uint64_t programs, std::uint64_t field) {
  const std::uint64_t m = programs == 0 ? 1 : programs;
  // Rank scores fall as the rank grows: the first qualifying rank from the bottom is the
  // worst that meets the expectation.
  std::uint64_t expected = 1;
  for (std::uint64_t r = m; r >= 2; --r) {
    if (rank_score(r, programs, field) >= expectation) {
      expected = r;
      break;
    }
  }
  MandateGoalKind kind = MandateGoalKind::rpi;
  if (field == 64) {
    if (expected <= 8) {
      kind = MandateGoalKind::omaha;
    } else if (expected <= 16) {
      kind = MandateGoalKind::super;
    } else if (expected <= 64) {
      kind = MandateGoalKind::tournament;
    }
  } else if (expected <= std::min<std::uint64_t>(field, 8)) {
    kind = MandateGoalKind::omaha;
  } else if (field == 16 && expected <= 16) {
    kind = MandateGoalKind::super;
  } else if (expected <= field) {
    kind = MandateGoalKind::tournament;
  }
  if (kind != MandateGoalKind::rpi) return {kind, expected};
  return {kind, std::min((expected + 4) / 5 * 5, m)};
}

Pace season_pace(std::uint64_t rank, std::uint64_t programs, std::uint64_t field, double expectation) {
  const double d = rank_score(rank, programs, field) - expectation;
  if (d > kPaceBand) return Pace::ahead;
  if (d >= -kPaceBand) return Pace::on_track;
  return Pace::behind;
}

SeasonVerdict season_verdict(double grade) {
  if (grade >= 8.0) return SeasonVerdict::exceeded;
  if (grade >= -4.0) return SeasonVerdict::met;
  if (grade >= -12.0) return SeasonVerdict::fell_short;
  return SeasonVerdict::failed;
}

JobSecurity security_status(std::int32_t security) {
  if (security >= 60) return JobSecurity::secure;
  if (security >= 35) return JobSecurity::stable;
  if (security >= 15) return JobSecurity::hot_seat;
  return JobSecurity::danger;
}

}  // namespace hm::engine
