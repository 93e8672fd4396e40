/*
 * Turns a true overall rating into repeatable bands by hashing instead of drawing from a
 * generator, so asking again gives the same answer. rough_low sets the floor that both the rough
 * band and the report start from, which ties the narrow band to the wide one. The remaining
 * functions work out how many reports a coach may file and which coach files next.
 */
#include "engine/recruiting/scouting.hpp"

#include <algorithm>

#include "engine/rng.hpp"

namespace hm::engine {

namespace {

constexpr std::int32_t kLowest = 20;
constexpr std::int32_t kRoughTop = 70;
constexpr std::int32_t kBandTop = 76;
constexpr std::int32_t kReportWidth = 4;
constexpr std::int32_t kRoughWidth = 10;

std::uint64_t noise_hash(std::int64_t seed, std::uint64_t draw, std::int64_t recruit_id) {
  return seed_hash(static_cast<std::uint64_t>(seed), tags::scouting, draw, recruit_id);
}

std::int32_t rough_low(std::int64_t seed, std::int64_t recruit_id, std::int32_t true_ovr) {
  // Noise of 0 to 10 only lowers the value, so a band 10 wide starting here still reaches a true
  // rating between 20 and 80.
  const auto noise = static_cast<std::int32_t>(noise_hash(seed, 1, recruit_id) % 11);
  return std::clamp(true_ovr - noise, kLowest, kRoughTop);
}

}  // namespace

ScoutEstimate scout_estimate(std::int64_t seed, std::int64_t recruit_id, std::int32_t true_ovr,
                             const Ratings& ratings) {
  const std::int32_t e = rough_low(seed, recruit_id, true_ovr);
  const std::int32_t low = std::max(e, true_ovr - kReportWidth);
  const std::int32_t high = std::min(true_ovr, e + 6);
  // For a true 60 and e = 52, low is 56 and high 58, so the report starts at 56, 57 or 58. A true
  // rating of 15 puts high below low; the floor of 1 then prevents a zero or wrapped modulus.
  const auto span = static_cast<std::uint64_t>(std::max(high - low + 1, 1));
  ScoutEstimate out;
  out.ovr.lo = low + static_cast<std::int32_t>(noise_hash(seed, 2, recruit_id) % span);
  out.ovr.hi = out.ovr.lo + kReportWidth;
  const std::int32_t shift = out.ovr.lo - true_ovr;
  out.ratings.reserve(ratings.size());
  for (std::int32_t v : ratings) {
    // Capping the low end at 76 keeps the high end within 80.
    const std::int32_t lo = std::clamp(v + shift, kLowest, kBandTop);
    out.ratings.push_back({lo, lo + kReportWidth});
  }
  return out;
}

RatingRange rough_ovr_band(std::int64_t seed, std::int64_t recruit_id, std::int32_t true_ovr) {
  const std::int32_t e = rough_low(seed, recruit_id, true_ovr);
  return {e, e + kRoughWidth};
}

std::uint32_t scouting_reports_allowed(std::int64_t scouting, bool head, std::uint32_t head_bonus) {
  const auto rating = static_cast<std::uint32_t>(std::clamp<std::int64_t>(scouting, 0, 100));
  // Integer division makes steps: 0 to 33 gives 1 report, 34 to 67 gives 2, 68 and up gives 3.
  return 1 + rating / 34 + (head ? head_bonus : 0);
}

std::optional<std::int64_t> pick_scouting_coach(std::span<const CoachScouting> coaches) {
  std::optional<std::int64_t> best;
  std::uint32_t best_left = 0;
  for (const CoachScouting& c : coaches) {
    // Must precede the subtraction, which would wrap if used exceeded max.
    if (c.used >= c.max) continue;
    const std::uint32_t left = c.max - c.used;
    if (left >= best_left) {
      best = c.coach_id;
      best_left = left;
    }
  }
  return best;
}

}  // namespace hm::engine
