// What a coach's three ratings give him: weekly recruiting pitches and the budget of each
// pitch from recruiting, weekly scoutings from scouting, preseason training picks from
// development; and the placing of coach points into those ratings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace hm::engine {

// 2 + recruiting / 25, the rating held to 0..100.
std::uint32_t coach_pitches(std::int64_t recruiting);
// 20 + recruiting / 5, the rating held to 0..100.
std::uint32_t coach_pitch_budget(std::int64_t recruiting);
// 1 + scouting / 34, the rating held to 0..100.
std::uint32_t coach_scouts(std::int64_t scouting);
// 1 + development / 25, the rating raised to at least 0 and not capped.
std::uint32_t coach_picks(std::int64_t development);

struct CoachEffects {
  std::uint32_t pitches = 0;
  std::uint32_t budget = 0;
  std::uint32_t scouts = 0;
  std::uint32_t picks = 0;
  // For recruiting, scouting and development: the lowest higher rating, at most 99, at
  // which pitches, scouts or picks go up; none when no such rating is left.
  std::array<std::optional<std::int32_t>, 3> next{};
  bool operator==(const CoachEffects&) const = default;
};

CoachEffects coach_effects(std::int64_t recruiting, std::int64_t scouting, std::int64_t development);

// Ratings and increments in the order recruiting, scouting, development.
using CoachTriple = std::array<std::int32_t, 3>;

// Why a placement of points is refused.
enum class PointsRefusal : std::uint8_t { not_enough_points, rating_cap };

// The new ratings after placing `increments`, or why not: a negative increment or more
// than `points` in all is not_enough_points; a rating reaching 100 is rating_cap. Sums are
// taken in 64 bits, so no choice of increments can wrap past either check.
struct PointsPlacement {
  std::optional<CoachTriple> ratings;
  PointsRefusal refusal = PointsRefusal::not_enough_points;
  std::int64_t spent = 0;
};
PointsPlacement apply_coach_points(const CoachTriple& current, std::int64_t points, const CoachTriple& increments);

}  // namespace hm::engine
