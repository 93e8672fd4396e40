/*
 * Scores how strongly each recruit of a class is drawn to each program, in whole points.
 * recruit_interest_parts answers for one pair; fixed_interest_parts and baseline_interest fill a
 * recruits-by-programs table, the first with location and fit, the second adding prestige,
 * facilities, playing time and pitch gains. Both routes share the same part functions but measure
 * distance separately, so a change to either must keep the two in agreement. Look-ups by id are
 * binary searches and need recruits and programs in ascending id order.
 */
#include "engine/recruiting/interest.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/fmath.hpp"
#include "engine/panic.hpp"
#include "engine/development/rounding.hpp"
#include "engine/rng.hpp"
#include "engine/world/hometown.hpp"

namespace hm::engine {

namespace {

constexpr double kLocationScale = 30.0;
// Miles over which the distance points shrink by a factor of e: 30 at no distance, about 11 at 400
// miles, about 4 at 800.
constexpr double kLocationFalloffMiles = 400.0;
constexpr std::int32_t kSameStateBonus = 5;
constexpr double kPlayingTimeTop = 25.0;
constexpr std::uint64_t kFitRange = 11;
constexpr std::int32_t kFacilityWeight = 3;
constexpr std::int32_t kFacilityCap = 5;

std::int32_t starters_at(Position p) {
  if (p == Position::SP) return 4;
  if (p == Position::RP) return 5;
  return 1;
}

// Full points while the recruit would start, halved for each place below that. At a one-starter
// position with three players rated at or above him, depth is 4, k is 3 and 25 / 8 rounds to 3. An
// empty depth list gives him 25.
std::int32_t playing_time(const RecruitingProgram& program, const ClassRecruit& recruit) {
  const std::vector<std::int32_t>& depth_list = program.depth_at(recruit.position);
  // The list is best first; an equal rating stands ahead of the recruit.
  const auto ahead = std::partition_point(depth_list.begin(), depth_list.end(),
                                          [&](std::int32_t v) { return v >= recruit.ovr; }) -
                     depth_list.begin();
  const std::int64_t depth = 1 + ahead;
  const std::int64_t starters = starters_at(recruit.position);
  const std::int64_t k = depth > starters ? depth - starters : 0;
  // Past this depth the answer is 0 without a look-up, which keeps k inside the array. No points
  // are lost: 25 / 2^k is already under half a point at k = 6.
  constexpr std::int64_t kLastShare = 60;
  if (k > kLastShare) return 0;
  // The share at each depth past the starters, worked out once.
  static const std::array<std::int32_t, kLastShare + 1> shares = [] {
    std::array<std::int32_t, kLastShare + 1> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = round_to_i32(std::ldexp(kPlayingTimeTop, -static_cast<int>(i)));
    return out;
  }();
  return shares[static_cast<std::size_t>(k)];
}

// The place of an id in a list sorted by ascending id.
template <class List>
std::optional<std::size_t> index_by_id(const List& list, std::int64_t id) {
  const auto it = std::lower_bound(list.begin(), list.end(), id,
                                   [](const auto& e, std::int64_t v) { return e.id < v; });
  if (it == list.end() || it->id != id) return std::nullopt;
  return static_cast<std::size_t>(it - list.begin());
}

std::int32_t fit_from_hash(std::uint64_t h) { return static_cast<std::int32_t>(h % kFitRange); }

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kEarthDiameterMiles = 7917.6;

// A point with its latitude's cosine worked out once, for many distances from it.
struct GeoPoint {
  double lat;
  double lon;
  double cos_lat;
  explicit GeoPoint(double lat_deg, double lon_deg)
      : lat(lat_deg), lon(lon_deg), cos_lat(std::cos(lat_deg * kRadiansPerDegree)) {}
};

// The haversine distance of haversine_miles, step for step, so both give the same bits.
double miles_from(const GeoPoint& a, const GeoPoint& b) {
  const double sin_dlat = std::sin((b.lat * kRadiansPerDegree - a.lat * kRadiansPerDegree) * 0.5);
  const double sin_dlon = std::sin((b.lon - a.lon) * kRadiansPerDegree * 0.5);
  // Floating-point products depend on their grouping, so regrouping these factors could shift a
  // distance by a last bit and, near a rounding edge, a location score by a point.
  return std::asin(std::sqrt(sin_dlon * sin_dlon * (b.cos_lat * a.cos_lat) + sin_dlat * sin_dlat)) *
         kEarthDiameterMiles;
}

// The weight runs from 0.25 at no stars to 0.75 at five, so prestige 80 gives a five-star recruit
// 60 and an unstarred one 20.
std::int32_t prestige_part(std::uint8_t stars, const RecruitingProgram& program) {
  return round_to_i32(static_cast<double>(program.prestige) * (0.1 * static_cast<double>(stars) + 0.25));
}

std::int32_t location_part(const ClassRecruit& recruit, const RecruitingProgram& program, double miles) {
  const std::int32_t bonus = recruit.home_state == program.state ? kSameStateBonus : 0;
  return round_to_i32(kLocationScale * fmath::exp(-miles / kLocationFalloffMiles) + bonus);
}

std::int32_t facilities_part(const RecruitingProgram& program) {
  return kFacilityWeight * std::min(program.facility_score, kFacilityCap);
}

InterestParts parts_with_fit(const ClassRecruit& recruit, const RecruitingProgram& program,
                             std::int32_t fit, double miles) {
  InterestParts parts;
  parts.prestige = prestige_part(recruit.stars, program);
  parts.location = location_part(recruit, program, miles);
  parts.playing_time = playing_time(program, recruit);
  parts.fit = fit;
  parts.facilities = facilities_part(program);
  return parts;
}

}  // namespace

double miles_between(double lat1, double lon1, double lat2, double lon2) {
  return haversine_miles(lat1, lon1, lat2, lon2);
}

InterestParts recruit_interest_parts(std::int64_t seed, const ClassRecruit& recruit,
                                     const RecruitingProgram& program) {
  // The order seed, tag, recruit, program must match the prefix and its continuation in
  // fixed_interest_parts, or one pair would get two different fits.
  const std::uint64_t h = seed_hash(static_cast<std::uint64_t>(seed), tags::affinity, recruit.id, program.id);
  const double miles = miles_between(recruit.home_lat, recruit.home_lon, program.lat, program.lon);
  return parts_with_fit(recruit, program, fit_from_hash(h), miles);
}

// Cell r * programs.size() + i belongs to the r-th recruit and i-th program of the given lists,
// not to ids, so a kept table fits only the same lists in the same order.
std::vector<std::int32_t> fixed_interest_parts(std::span<const ClassRecruit> recruits,
                                               std::span<const RecruitingProgram> programs, std::int64_t seed) {
  std::vector<std::int32_t> table;
  table.reserve(recruits.size() * programs.size());
  std::vector<GeoPoint> campuses;
  campuses.reserve(programs.size());
  for (const RecruitingProgram& p : programs) campuses.emplace_back(p.lat, p.lon);
  for (const ClassRecruit& r : recruits) {
    // The seed-and-recruit part of the affinity hash and the home's cosine, once per recruit.
    const std::uint64_t prefix = seed_hash(static_cast<std::uint64_t>(seed), tags::affinity, r.id);
    const GeoPoint home(r.home_lat, r.home_lon);
    for (std::size_t i = 0; i < programs.size(); ++i) {
      const RecruitingProgram& p = programs[i];
      table.push_back(location_part(r, p, miles_from(home, campuses[i])) + fit_from_hash(continue_hash(prefix, p.id)));
    }
  }
  return table;
}

// Prestige and playing time are worked out once per star count or rating and program, and the
// recruit loop then mostly adds. `fixed` is copied, so the caller's table stays unchanged and can
// be used again.
std::vector<std::int32_t> baseline_interest(std::span<const std::int32_t> fixed,
                                            std::span<const ClassRecruit> recruits,
                                            std::span<const RecruitingProgram> programs, const PitchGains& gains) {
  HM_ASSERT(fixed.size() == recruits.size() * programs.size(), "fixed interest parts of another class");
  const std::size_t n = programs.size();
  // Prestige weighed by each star count plus the clubhouse, by star count, then program.
  constexpr std::size_t kStarCounts = 6;
  std::vector<std::int32_t> by_stars(kStarCounts * n);
  std::vector<std::int32_t> facilities(n);
  for (std::size_t i = 0; i < n; ++i) {
    facilities[i] = facilities_part(programs[i]);
    for (std::size_t s = 0; s < kStarCounts; ++s)
      by_stars[s * n + i] = prestige_part(static_cast<std::uint8_t>(s), programs[i]) + facilities[i];
  }
  // The playing-time part by position, then overall rating (over the class's range), then
  // program: each depth list is read once per rating instead of once per recruit.
  std::int32_t lo = 0, hi = -1;
  for (const ClassRecruit& r : recruits) {
    // hi below lo means no recruit seen yet, so the first rating sets both ends and the starting 0
    // never widens the range. An empty class leaves span at 0.
    if (hi < lo) lo = hi = r.ovr;
    lo = std::min(lo, r.ovr);
    hi = std::max(hi, r.ovr);
  }
  const auto span = static_cast<std::size_t>(hi - lo + 1);
  std::vector<std::int32_t> time_by_ovr(kPositionCount * span * n);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t q = 0; q < kPositionCount; ++q) {
      // playing_time reads just the position and the overall rating, so one probe stands for every
      // recruit sharing them. If it came to read another field, this table would need that field
      // too.
      ClassRecruit probe;
      probe.position = static_cast<Position>(q);
      for (std::size_t x = 0; x < span; ++x) {
        probe.ovr = lo + static_cast<std::int32_t>(x);
        time_by_ovr[(q * span + x) * n + i] = playing_time(programs[i], probe);
      }
    }
  }
  std::vector<std::int32_t> table(fixed.begin(), fixed.end());
  std::size_t at = 0;
  for (const ClassRecruit& r : recruits) {
    // Start of the row for his position and rating: with lo 50, span 31 and 100 programs, position
    // 2 and rating 60 give (2 * 31 + 10) * 100 = 7200.
    const std::int32_t* time = &time_by_ovr[(index_of(r.position) * span + static_cast<std::size_t>(r.ovr - lo)) * n];
    // Star counts above 5 have no row; the null pointer sends them to the direct calculation in
    // the loop, which follows the same formula.
    const std::int32_t* prestige = r.stars < kStarCounts ? &by_stars[r.stars * n] : nullptr;
    for (std::size_t i = 0; i < n; ++i, ++at) {
      table[at] += (prestige ? prestige[i] : prestige_part(r.stars, programs[i]) + facilities[i]) + time[i];
    }
  }
  // Pitch gains go in afterwards, one look-up per stored pair rather than per table entry.
  for (const auto& [pair, gain] : gains) {
    const auto r = index_by_id(recruits, pair.first);
    const auto p = index_by_id(programs, pair.second);
    // A gain whose recruit or program is not in these lists is skipped.
    if (r && p) table[*r * programs.size() + *p] += gain;
  }
  return table;
}

std::vector<std::int32_t> baseline_interest(std::span<const ClassRecruit> recruits,
                                            std::span<const RecruitingProgram> programs,
                                            std::int64_t seed, const PitchGains& gains) {
  return baseline_interest(fixed_interest_parts(recruits, programs, seed), recruits, programs, gains);
}

std::uint64_t open_roster_slots(const RecruitingProgram& program) {
  std::int64_t returning = 0;
  for (const auto& list : program.ovr_by_position) returning += static_cast<std::int64_t>(list.size());
  // Comparing before subtracting keeps an overfull roster from wrapping to a huge unsigned number:
  // a limit of 26 gives 0 with 28 returning and 6 with 20.
  return program.roster_limit > returning ? static_cast<std::uint64_t>(program.roster_limit - returning) : 0;
}

std::int32_t RecruitingWorld::pitch_gain(std::int64_t recruit_id, std::int64_t program_id) const {
  const auto g = pitch_gains.find({recruit_id, program_id});
  return g == pitch_gains.end() ? 0 : g->second;
}

std::optional<std::size_t> RecruitingWorld::program_index(std::int64_t id) const {
  return index_by_id(programs, id);
}

std::optional<std::size_t> RecruitingWorld::recruit_index(std::int64_t id) const {
  return index_by_id(recruits, id);
}

// Empty both when no user program is set and when its id is not among the programs.
std::optional<std::size_t> RecruitingWorld::user_index() const {
  if (!user_program_id) return std::nullopt;
  return program_index(*user_program_id);
}

}  // namespace hm::engine
