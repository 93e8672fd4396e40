// What a program sees of a recruit's hidden ratings, and whose turn it is to scout.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/ratings.hpp"

namespace hm::engine {

// A band of whole rating points shown in place of a true value.
struct RatingRange {
  std::int32_t lo = 0;
  std::int32_t hi = 0;
  bool operator==(const RatingRange&) const = default;
};

struct ScoutEstimate {
  std::vector<RatingRange> ratings;  // one per rating of his set, in set order
  RatingRange ovr;
};

// The noise comes from two hashes of the seed, the scouting tag, 1 or 2 and the recruit
// id; the program, coach and week play no part, so every program sees the same bands.
// A report: 5-point bands that hold the true values, every rating shifted as the overall.
ScoutEstimate scout_estimate(std::int64_t seed, std::int64_t recruit_id, std::int32_t true_ovr,
                             const Ratings& ratings);
// Known but unscouted: the 11-point overall band {e, e + 10} that holds every report's band.
RatingRange rough_ovr_band(std::int64_t seed, std::int64_t recruit_id, std::int32_t true_ovr);

struct CoachScouting {
  std::int64_t coach_id = 0;
  std::uint32_t used = 0;  // reports filed this week
  std::uint32_t max = 0;   // reports allowed a week
};

// Reports a week: 1 + scouting / 34 (rating held to 0..100), plus the head coach's bonus.
std::uint32_t scouting_reports_allowed(std::int64_t scouting, bool head, std::uint32_t head_bonus);

// The coach with the most reports left, the later one of equals; none when all are used.
std::optional<std::int64_t> pick_scouting_coach(std::span<const CoachScouting> coaches);

}  // namespace hm::engine
