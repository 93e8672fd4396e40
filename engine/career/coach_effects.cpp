/*
 * Turns coach ratings into allowances through small integer step functions and places earned
 * points into those ratings. The public counts and the search for the next useful rating share the
 * same steps, so both agree on where a count rises. Nothing here keeps state.
 */
#include "engine/career/coach_effects.hpp"

#include <algorithm>

namespace hm::engine {

namespace {

constexpr std::int64_t kTopRating = 99;

std::int64_t held(std::int64_t rating) { return std::clamp<std::int64_t>(rating, 0, 100); }

std::int64_t pitch_step(std::int64_t r) { return held(r) / 25; }
// Steps fall at 34 and 68, so a held rating yields 0, 1 or 2.
std::int64_t scout_step(std::int64_t s) { return held(s) / 34; }
std::int64_t pick_step(std::int64_t d) { return std::max<std::int64_t>(d, 0) / 25; }

template <class Step>
std::optional<std::int32_t> next_step(std::int64_t rating, Step step) {
  const std::int64_t now = step(rating);
  // Scans upward one rating at a time: recruiting 60 is in step 2, and 75 is the first to reach 3.
  // Starting no lower than -1 keeps the scan short for very negative ratings and skips nothing,
  // since ratings below 0 share step 0.
  for (std::int64_t x = std::max(rating + 1, std::int64_t{-1}); x <= kTopRating; ++x) {
    if (step(x) > now) return static_cast<std::int32_t>(x);
  }
  return std::nullopt;
}

}  // namespace

std::uint32_t coach_pitches(std::int64_t recruiting) { return static_cast<std::uint32_t>(pitch_step(recruiting) + 2); }

std::uint32_t coach_pitch_budget(std::int64_t recruiting) {
  return static_cast<std::uint32_t>(held(recruiting) / 5 + 20);
}

std::uint32_t coach_scouts(std::int64_t scouting) { return static_cast<std::uint32_t>(scout_step(scouting) + 1); }

std::uint32_t coach_picks(std::int64_t development) {
  return static_cast<std::uint32_t>(pick_step(development) + 1);
}

CoachEffects coach_effects(std::int64_t recruiting, std::int64_t scouting, std::int64_t development) {
  CoachEffects e;
  e.pitches = coach_pitches(recruiting);
  e.budget = coach_pitch_budget(recruiting);
  e.scouts = coach_scouts(scouting);
  e.picks = coach_picks(development);
  e.next = {next_step(recruiting, pitch_step), next_step(scouting, scout_step), next_step(development, pick_step)};
  return e;
}

PointsPlacement apply_coach_points(const CoachTriple& current, std::int64_t points, const CoachTriple& increments) {
  // The default refusal is already not_enough_points, so the early returns set nothing. It stays
  // set on success too, so callers must test `ratings` first.
  PointsPlacement out;
  std::int64_t sum = 0;
  for (std::int32_t inc : increments) {
    if (inc < 0) return out;
    sum += inc;
  }
  if (sum > points) return out;
  // Filled apart from `out`, so a cap hit on a later rating leaves no partial result. 97 plus 3 is
  // refused, 96 plus 3 passes.
  CoachTriple ratings{};
  for (std::size_t i = 0; i < ratings.size(); ++i) {
    const std::int64_t after = std::int64_t{current[i]} + increments[i];
    if (after > kTopRating) {
      out.refusal = PointsRefusal::rating_cap;
      return out;
    }
    ratings[i] = static_cast<std::int32_t>(after);
  }
  out.ratings = ratings;
  out.spent = sum;
  return out;
}

}  // namespace hm::engine
