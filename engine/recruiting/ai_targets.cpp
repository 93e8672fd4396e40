/*
 * Plans a program's week of recruiting in two steps. target_candidates describes each recruit as
 * the program sees him, with the best rival taken from InterestLeaders; pick_ai_targets then turns
 * candidates into a target list, and assign_pitch_coaches hands those targets to coaches. Both
 * steps judge a race by win_chance, so they need the same weeks_left and expected_gain to agree.
 * Every ordering ends in an id comparison, so equal scores do not leave the outcome to the sort.
 * Only pitch_gain_curve and stochastic_gain draw random numbers.
 */
#include "engine/recruiting/ai_targets.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <queue>
#include <unordered_set>

#include "engine/development/rounding.hpp"
#include "engine/fmath.hpp"
#include "engine/ranking.hpp"
#include "engine/recruiting/pitch_session.hpp"
#include "engine/recruiting/position_need.hpp"
#include "engine/rng.hpp"

namespace hm::engine {

double AiWeights::stars(std::uint8_t s) const {
  return star_value[std::clamp<std::size_t>(s, 1, 5) - 1];
}

InterestLeaders::InterestLeaders(const RecruitingWorld& world) {
  const std::size_t n = world.recruits.size();
  const std::size_t programs = world.programs.size();
  has_second = programs >= 2;
  best.assign(n, 0);
  best_program.assign(n, 0);
  second.assign(n, 0);
  // One pass keeps the top two. Only a strictly higher value takes the lead, so the earliest
  // program keeps a shared best and the other's equal value becomes the second: 40, 55, 55 gives
  // best 55 at index 1 and second 55.
  for (std::size_t r = 0; r < n && programs > 0; ++r) {
    std::int32_t top = world.interest_at(r, 0);
    std::size_t top_at = 0;
    std::int32_t next = 0;
    bool have_next = false;
    for (std::size_t p = 1; p < programs; ++p) {
      const std::int32_t v = world.interest_at(r, p);
      if (v > top) {
        next = top;
        top = v;
        top_at = p;
        have_next = true;
      } else if (!have_next || v > next) {
        // have_next lets the first rival in even when its interest is below the initial 0.
        next = v;
        have_next = true;
      }
    }
    best[r] = top;
    best_program[r] = top_at;
    second[r] = next;
  }
}

std::int32_t InterestLeaders::rival_of(std::size_t recruit, std::size_t program) const {
  if (!has_second) return 0;
  return best_program[recruit] == program ? second[recruit] : best[recruit];
}

std::vector<TargetCandidate> target_candidates(const RecruitingWorld& world, std::size_t program,
                                               bool with_reach, const InterestLeaders& leaders) {
  const RecruitingProgram& p = world.programs[program];
  const PositionTally none{};
  std::array<double, kPositionCount> need{};
  for (std::size_t q = 0; q < kPositionCount; ++q) need[q] = position_need_factor(p, static_cast<Position>(q), none);
  std::vector<TargetCandidate> out;
  out.reserve(world.recruits.size());
  for (std::size_t r = 0; r < world.recruits.size(); ++r) {
    const ClassRecruit& recruit = world.recruits[r];
    TargetCandidate c;
    c.recruit_id = recruit.id;
    c.position = recruit.position;
    c.need = need[index_of(recruit.position)];
    c.reach = with_reach ? reach_percent(recruit.stars, p.prestige) / 100.0 : 1.0;
    c.own_interest = world.interest_at(r, program);
    c.rival_interest = leaders.rival_of(r, program);
    c.stars = recruit.stars;
    out.push_back(c);
  }
  return out;
}

std::vector<TargetCandidate> target_candidates(const RecruitingWorld& world, std::size_t program,
                                               bool with_reach) {
  return target_candidates(world, program, with_reach, InterestLeaders(world));
}

double win_chance(const TargetCandidate& c, std::uint32_t weeks_left, double expected_gain) {
  const double d = static_cast<double>(c.own_interest) - static_cast<double>(c.rival_interest);
  const double w = d >= 0 ? 1.0 : c.reach;
  // The floor of 1 keeps the division below defined when no weeks or no gain are left.
  const double s = std::max(1.0, static_cast<double>(weeks_left) * expected_gain * w);
  // With 4 weeks and a gain of 5, a lead of 10 gives s = 20 and a chance of 0.70. A deficit of 10
  // at reach 0.5 gives s = 10 and 1 / (1 + e^1.7) = 0.15, since reach shrinks what the weeks left
  // can make up. A level race is 0.5.
  return 1.0 / (1.0 + fmath::exp(-1.7 * d / s));
}

namespace {

struct PoolEntry {
  double score;
  std::int64_t recruit_id;
  std::size_t candidate;
};

// Best first: higher score, then the smaller id.
bool ahead_of(const PoolEntry& a, const PoolEntry& b) {
  return ranks_before(a.score, a.recruit_id, b.score, b.recruit_id);
}

// Tells, before any exp, the candidates whose win chance is surely below `least`: those
// whose exponent is past the one that gives `least`, with room to spare for rounding.
class OutOfReach {
 public:
  explicit OutOfReach(double least) : usable_(least > 0.0 && least < 1.0) {
    // Solves 1 / (1 + e^x) = least for x. A least chance of 0.25 gives ln 3 = 1.0986, so a deficit
    // with x = 1.7 is ruled out. Outside 0 to 1 the logarithm has no finite value, and then
    // nothing is ruled out.
    if (usable_) bound_ = std::log(1.0 / least - 1.0) + 1e-6;
  }
  bool operator()(const TargetCandidate& c, std::uint32_t weeks_left, double expected_gain) const {
    if (!usable_) return false;
    // The same steps as win_chance up to the exponent; a change in one has to be made in both.
    const double d = static_cast<double>(c.own_interest) - static_cast<double>(c.rival_interest);
    const double w = d >= 0 ? 1.0 : c.reach;
    const double s = std::max(1.0, static_cast<double>(weeks_left) * expected_gain * w);
    const double x = -1.7 * d / s;
    return x > bound_;
  }

 private:
  bool usable_;
  double bound_ = 0.0;
};

// True when scaling every score by the repeat factor once per target to come is exact: the
// factor is a power of two no above 1 and no score comes near the subnormal range, so each
// position's scores keep their order and their ties.
bool exact_repeat_scaling(double factor, const std::vector<PoolEntry>& entries, std::uint64_t limit) {
  int exponent = 0;
  // frexp gives a mantissa of exactly 0.5 for positive powers of two alone: 0.25 passes, while 0.3
  // gives 0.6 and fails.
  if (!(factor > 0.0 && factor <= 1.0) || std::frexp(factor, &exponent) != 0.5) return false;
  const double shrink = std::pow(factor, static_cast<double>(limit + 1));
  for (const PoolEntry& e : entries) {
    if (!std::isfinite(e.score)) return false;
    const double size = std::fabs(e.score);
    if (size != 0.0 && size * shrink < 2.0 * std::numeric_limits<double>::min()) return false;
  }
  return true;
}

}  // namespace

std::vector<std::int64_t> pick_ai_targets(std::span<const std::int64_t> kept,
                                          std::span<const TargetCandidate> candidates,
                                          std::uint64_t open_slots, std::uint32_t weeks_left,
                                          double expected_gain, const AiWeights& weights) {
  std::vector<std::int64_t> result;
  std::array<std::int32_t, kPositionCount> repeats{};
  const std::unordered_set<std::int64_t> keep(kept.begin(), kept.end());
  std::vector<double> chance(candidates.size());
  std::vector<bool> taken(candidates.size(), false);
  const OutOfReach out_of_reach(weights.min_win_chance);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const TargetCandidate& c = candidates[i];
    // Far out of reach stays below the least chance without working the chance out.
    chance[i] = out_of_reach(c, weeks_left, expected_gain) ? -1.0 : win_chance(c, weeks_left, expected_gain);
    // Kept targets enter without regard to the limit, and each raises its position's repeat count
    // before new picks are scored.
    if (chance[i] < weights.min_win_chance || keep.count(c.recruit_id) == 0) continue;
    result.push_back(c.recruit_id);
    taken[i] = true;
    ++repeats[index_of(c.position)];
  }

  const auto limit = static_cast<std::uint64_t>(
      std::ceil(static_cast<double>(open_slots) * weights.targets_per_open_slot));
  // The repeat factor of each position, worked out again only when its count changes.
  std::array<double, kPositionCount> repeat_factor{};
  const auto count_repeat = [&](Position p) {
    const std::size_t at = index_of(p);
    repeat_factor[at] = std::pow(weights.position_repeat_factor, repeats[at]);
  };
  for (std::size_t q = 0; q < kPositionCount; ++q) count_repeat(static_cast<Position>(q));
  const auto score_of = [&](std::size_t i) {
    const TargetCandidate& c = candidates[i];
    // Squaring the chance favours likely wins: at need 1 a 3-star at 0.5 scores 0.25 * 2.7 =
    // 0.675, and half that once one target shares his position at the default factor.
    return chance[i] * chance[i] * c.need * weights.stars(c.stars) * repeat_factor[index_of(c.position)];
  };
  // Standard heaps put the element that sorts last on top, so the order is turned round to have
  // the best there.
  const auto later = [](const PoolEntry& a, const PoolEntry& b) { return ahead_of(b, a); };
  if (result.size() >= limit) return result;
  std::vector<PoolEntry> entries;
  entries.reserve(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (taken[i] || chance[i] < weights.min_win_chance) continue;
    entries.push_back({score_of(i), candidates[i].recruit_id, i});
  }
  if (exact_repeat_scaling(weights.position_repeat_factor, entries, limit)) {
    // A position's scores all scale by the same power of two as its targets pile up, which
    // keeps their order: the best left of each position is its heap's top, and the best of
    // those, scored now, is the one the pool below would take.
    std::array<std::vector<PoolEntry>, kPositionCount> by_position;
    for (const PoolEntry& e : entries) by_position[index_of(candidates[e.candidate].position)].push_back(e);
    for (auto& heap : by_position) std::make_heap(heap.begin(), heap.end(), later);
    while (result.size() < limit) {
      std::size_t best = kPositionCount;
      PoolEntry best_entry{};
      for (std::size_t q = 0; q < kPositionCount; ++q) {
        if (by_position[q].empty()) continue;
        // The heap keeps the scores from before the picks; only this copy is rescored, so that it
        // can be compared across positions.
        PoolEntry now = by_position[q].front();
        now.score = score_of(now.candidate);
        if (best == kPositionCount || ahead_of(now, best_entry)) {
          best = q;
          best_entry = now;
        }
      }
      if (best == kPositionCount) break;
      std::pop_heap(by_position[best].begin(), by_position[best].end(), later);
      by_position[best].pop_back();
      result.push_back(best_entry.recruit_id);
      ++repeats[best];
      count_repeat(static_cast<Position>(best));
    }
    return result;
  }
  // Entries rank in a strict total order, so the heap built at once pops as one built by pushes.
  std::priority_queue<PoolEntry, std::vector<PoolEntry>, decltype(later)> pool(later, std::move(entries));
  // Scores only fall as targets pile up, so an entry that still ranks first after being
  // scored again is the true best.
  while (result.size() < limit && !pool.empty()) {
    PoolEntry top = pool.top();
    pool.pop();
    top.score = score_of(top.candidate);
    // A stale score of 0.675 may now be 0.3375; behind an entry at 0.5 it goes back with the new
    // score, and the next top is tried. Without a pick in between no count changes, so an entry
    // that comes back to the top is taken.
    if (!pool.empty() && !ahead_of(top, pool.top())) {
      pool.push(top);
      continue;
    }
    result.push_back(top.recruit_id);
    ++repeats[index_of(candidates[top.candidate].position)];
    count_repeat(candidates[top.candidate].position);
  }
  return result;
}

std::vector<PitchAssignment> assign_pitch_coaches(std::span<const std::int64_t> targets,
                                                  std::span<const TargetCandidate> candidates,
                                                  std::span<const CoachSlot> coaches,
                                                  std::uint32_t weeks_left, double expected_gain,
                                                  const AiWeights& weights) {
  const std::unordered_set<std::int64_t> wanted(targets.begin(), targets.end());
  struct Priority {
    double value;
    std::int64_t recruit_id;
  };
  std::vector<Priority> order;
  for (const TargetCandidate& c : candidates) {
    if (wanted.count(c.recruit_id) == 0) continue;
    const double p = win_chance(c, weeks_left, expected_gain);
    // p * (1 - p) peaks in an even race: 0.25 at p = 0.5 but 0.09 at 0.9, so pitches go where they
    // can tip the result.
    order.push_back({c.need * weights.stars(c.stars) * p * (1.0 - p), c.recruit_id});
  }
  std::sort(order.begin(), order.end(), [](const Priority& a, const Priority& b) {
    return ranks_before(a.value, a.recruit_id, b.value, b.recruit_id);
  });
  std::vector<CoachSlot> staff(coaches.begin(), coaches.end());
  std::sort(staff.begin(), staff.end(), [](const CoachSlot& a, const CoachSlot& b) {
    if (a.recruiting != b.recruiting) return a.recruiting > b.recruiting;
    return a.coach_id < b.coach_id;
  });

  std::vector<PitchAssignment> out;
  std::size_t coach = 0;
  std::int32_t taken = 0;
  for (const Priority& target : order) {
    // A loop, not a single test, so coaches with a limit of 0 are passed over too. Limits 2, 0 and
    // 1 cover three targets, and a fourth gets no coach.
    while (coach < staff.size() && taken >= staff[coach].limit) {
      ++coach;
      taken = 0;
    }
    if (coach == staff.size()) break;
    out.push_back({target.recruit_id, staff[coach].coach_id});
    ++taken;
  }
  return out;
}

std::array<double, 101> pitch_gain_curve(std::int64_t seed) {
  // One generator runs through all ratings in turn, so changing the loop's order or range shifts
  // the draws of the points after it.
  Rng rng(seed_hash(static_cast<std::uint64_t>(seed), tags::pitch_curve));
  const PitchConfig config = pitch_config_with_reach(100);
  std::array<double, 101> curve{};
  for (std::size_t r = 0; r < curve.size(); ++r)
    curve[r] = expected_pitch_gain(config, static_cast<std::uint8_t>(r), rng);
  return curve;
}

std::int32_t stochastic_gain(double x, Rng& rng) {
  // Both draws happen whatever x is, so the generator moves on equally even when the gain ends at
  // 0.
  const double u1 = rng.uniform();
  const double u2 = rng.uniform();
  // Two draws of 0.5 at x = 10 give 4 + 1 * 12 * 0.5 = 10; summing two draws makes values near x
  // likelier than the ends.
  return round_to_i32(std::max(0.4 * x + (u1 + u2) * (1.6 * x - 0.4 * x) * 0.5, 0.0));
}

}  // namespace hm::engine
