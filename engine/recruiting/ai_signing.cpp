/*
 * Chooses greedily which led recruits a program signs in one wave. ai_signing_choices works out
 * the needs left by roster and signees, drops recruits under the star floor, then signs the
 * best-valued one and counts his position and group down before valuing the rest again. That
 * feedback is why the values cannot be worked out once and sorted. build_class_index supplies the
 * id look-up and has to be built from the same world.
 */
#include "engine/recruiting/ai_signing.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/panic.hpp"
#include "engine/world/roster_fill.hpp"

namespace hm::engine {

namespace {

constexpr std::array<double, 5> kStarWeight = {1.0, 1.7, 2.7, 4.2, 6.5};
constexpr std::array<double, 5> kDepthWeight = {0.0, 0.0, 0.2, 0.35, 0.5};
constexpr double kOverTarget = 0.35;
constexpr std::uint32_t kLastPickyWave = 2;

std::size_t star_slot(std::uint8_t stars) { return std::clamp<std::size_t>(stars, 1, 5) - 1; }

}  // namespace

ClassIndex build_class_index(const RecruitingWorld& world) {
  ClassIndex index;
  index.reserve(world.recruits.size());
  for (std::size_t i = 0; i < world.recruits.size(); ++i) index.emplace(world.recruits[i].id, i);
  return index;
}

double ai_signing_value(std::uint8_t stars, Position position, const SigningNeeds& needs) {
  const std::size_t s = star_slot(stars);
  const std::int32_t need = needs.position[index_of(position)];
  const std::int32_t group = needs.group[position_group(position)];
  double base;
  if (group > 0) {
    base = 1.0 + 0.1 * group;
  } else {
    base = need < 0 ? 0.0 : kDepthWeight[s];
  }
  // Each player past the target multiplies the value by 0.35 again: need 1 gives 1, need 0 gives
  // 0.35, need -1 gives 0.1225. A 5-star at need 0 in a group short by 2 is worth 1.2 * 6.5 * 0.35
  // = 2.73.
  const double factor = need <= 0 ? std::pow(kOverTarget, static_cast<double>(1 - need)) : 1.0;
  return base * kStarWeight[s] * factor;
}

std::vector<std::int64_t> ai_signing_choices(const RecruitingWorld& world, const ClassIndex& index,
                                             std::int64_t program_id,
                                             std::span<const std::int64_t> led,
                                             const PositionTally& signees, std::uint32_t open,
                                             std::uint32_t wave) {
  const auto at = world.program_index(program_id);
  HM_ASSERT(at.has_value(), "a program leading recruits is in the world");
  const RecruitingProgram& program = world.programs[*at];

  SigningNeeds needs;
  for (std::size_t p = 0; p < kPositionCount; ++p) {
    // Kept signed, since a surplus below zero drives the penalty in ai_signing_value.
    needs.position[p] = kRosterTargets[p] - static_cast<std::int32_t>(program.ovr_by_position[p].size()) -
                        static_cast<std::int32_t>(signees[p]);
    needs.group[position_group(static_cast<Position>(p))] += needs.position[p];
  }
  const std::int64_t prestige = std::clamp<std::int64_t>(program.prestige, 0, 99);
  // Integer division gives steps: in the first waves prestige 29 keeps 1, 30 asks for 2 stars, 60
  // for 3 and 90 or more for 4.
  const std::int64_t floor = wave <= kLastPickyWave ? 1 + prestige / 30 : 1;

  struct Candidate {
    std::int64_t id;
    Position position;
    std::uint8_t stars;
  };
  std::vector<Candidate> candidates;
  for (std::int64_t id : led) {
    const auto found = index.find(id);
    HM_ASSERT(found != index.end(), "a led recruit belongs to the class");
    const ClassRecruit& r = world.recruits[found->second];
    if (r.stars >= floor) candidates.push_back({id, r.position, r.stars});
  }

  std::vector<std::int64_t> chosen;
  while (chosen.size() < open && !candidates.empty()) {
    std::size_t best = candidates.size();
    double best_value = 0.0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const double v = ai_signing_value(candidates[i].stars, candidates[i].position, needs);
      if (v <= 0.0) continue;
      if (best == candidates.size() || v > best_value ||
          (v == best_value && candidates[i].id < candidates[best].id)) {
        best = i;
        best_value = v;
      }
    }
    // Nobody left has a positive value, so the program stops with spots still open.
    if (best == candidates.size()) break;
    const Candidate pick = candidates[best];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(best));
    --needs.position[index_of(pick.position)];
    --needs.group[position_group(pick.position)];
    chosen.push_back(pick.id);
  }
  return chosen;
}

}  // namespace hm::engine
