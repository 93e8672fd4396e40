/*
 * Averages the player ratings of a lineup, rotation and bullpen into four units, then blends those
 * into one rating. The per-unit helpers read players through indices into the hitter and pitcher
 * lists, without range checks, so callers must build both from the same roster. A pregame side is
 * first repacked into that indexed form and then takes the same path as any other lineup.
 */
#include "engine/preview/team_strength.hpp"

#include <array>
#include <vector>

#include "engine/sim/fielding.hpp"
#include "engine/staff/pitcher_rankings.hpp"

namespace hm::engine {

namespace {

// Weights of speed, c_glove, if_glove, of_glove, arm by the fielding position C to RF.
struct FieldingWeights {
  double speed, c_glove, if_glove, of_glove, arm;
  double total() const { return speed + c_glove + if_glove + of_glove + arm; }
  double gloves() const { return c_glove + if_glove + of_glove; }
};
// Rows are looked up by index_of(position), so their order must match the Position values.
constexpr std::array<FieldingWeights, 8> kFieldingWeights = {{
    {0.0, 5.55, 0.0, 0.0, 4.14},   // C
    {0.0, 0.0, 4.63, 0.0, 0.0},    // 1B
    {1.05, 0.0, 6.39, 0.0, 1.50},  // 2B
    {1.43, 0.0, 5.70, 0.0, 3.62},  // SS
    {0.0, 0.0, 4.53, 0.0, 3.17},   // 3B
    {0.81, 0.0, 0.0, 4.36, 1.13},  // LF
    {2.11, 0.0, 0.0, 6.92, 1.66},  // CF
    {0.76, 0.0, 0.0, 4.36, 2.14},  // RF
}};

// Sums to 1, so a full five-man bullpen needs no rescaling.
constexpr std::array<double, 5> kBullpenWeights = {0.28, 0.24, 0.20, 0.16, 0.12};

constexpr double kNoFielderDefense = 50.0;
constexpr double kNoRelieverBullpen = 30.0;

double lineup_unit(std::span<const Hitter> hitters, std::span<const LineupSlot> lineup) {
  if (lineup.empty()) return 0.0;
  double sum = 0.0;
  for (const LineupSlot& slot : lineup) sum += batting_value(hitters[slot.hitter]);
  return sum / static_cast<double>(lineup.size());
}

double defense_unit(std::span<const Hitter> hitters, std::span<const LineupSlot> lineup) {
  using R = HitterRating;
  double weighted = 0.0;
  double weights = 0.0;
  for (const LineupSlot& slot : lineup) {
    // Skips DH and whatever Position orders after it, which have no row in the weight table.
    if (slot.position >= Position::DH) continue;
    const FieldingWeights& w = kFieldingWeights[index_of(slot.position)];
    const Hitter& h = hitters[slot.hitter];
    const double penalty = out_of_position_penalty(h.listed, slot.position);
    const double t = w.total();
    // The penalty is scaled by the glove weights alone, so arm and speed carry over to a new
    // position. At catcher gloves are 5.55 of 9.69, so a penalty of 10 costs about 5.7 points; at
    // first base it costs all 10.
    const double value = (w.speed * h.ratings[R::speed] + w.c_glove * h.ratings[R::c_glove] +
                          w.if_glove * h.ratings[R::if_glove] +
                          w.of_glove * h.ratings[R::of_glove] + w.arm * h.ratings[R::arm] -
                          penalty * w.gloves()) /
                         t;
    weighted += value * t;
    weights += t;
  }
  return weights == 0.0 ? kNoFielderDefense : weighted / weights;
}

double rotation_unit(std::span<const Pitcher> pitchers, std::span<const std::size_t> rotation) {
  if (rotation.empty()) return 0.0;
  double sum = 0.0;
  for (std::size_t i : rotation) sum += role_rating(pitchers[i], PitchingRole::starter);
  return sum / static_cast<double>(rotation.size());
}

double bullpen_unit(std::span<const Pitcher> pitchers, std::span<const std::size_t> relievers) {
  double sum = 0.0;
  double used = 0.0;
  for (std::size_t k = 0; k < relievers.size() && k < kBullpenWeights.size(); ++k) {
    sum += role_rating(pitchers[relievers[k]], PitchingRole::reliever) * kBullpenWeights[k];
    used += kBullpenWeights[k];
  }
  // Dividing by the weights used keeps a short bullpen on the rating scale: relievers of 60 and 50
  // give 28.8 / 0.52, about 55.4.
  return used == 0.0 ? kNoRelieverBullpen : sum / used;
}

}  // namespace

double team_rating(const TeamStrength& s) {
  // The weights add up to 0.226, so a team with 50 in each unit rates 50.
  return (0.106 * s.lineup + 0.036 * s.defense + 0.048 * s.rotation + 0.036 * s.bullpen) / 0.226;
}

TeamStrength lineup_strength(std::span<const Hitter> hitters, std::span<const LineupSlot> lineup,
                             std::span<const Pitcher> pitchers,
                             std::span<const std::size_t> rotation,
                             std::span<const std::size_t> relievers) {
  // Filled by position, so the order must follow TeamStrength's fields; all are doubles, and a
  // swap would still compile.
  return {lineup_unit(hitters, lineup), defense_unit(hitters, lineup),
          rotation_unit(pitchers, rotation), bullpen_unit(pitchers, relievers)};
}

TeamStrength preview_side_strength(const Side& side) {
  std::vector<Hitter> hitters;
  std::vector<LineupSlot> lineup;
  hitters.reserve(side.lineup.size());
  lineup.reserve(side.lineup.size());
  for (const LineupEntry& e : side.lineup) {
    // The slot takes hitters.size() before the hitter is added, which is the index that hitter is
    // about to get.
    lineup.push_back({hitters.size(), e.position});
    hitters.push_back(e.hitter);
  }
  std::vector<Pitcher> pitchers;
  pitchers.reserve(side.bullpen.size() + 1);
  // The starter must go in first: rotation points at index 0 and relievers count from 1.
  pitchers.push_back(side.starter);
  pitchers.insert(pitchers.end(), side.bullpen.begin(), side.bullpen.end());
  const std::array<std::size_t, 1> rotation = {0};
  std::vector<std::size_t> relievers;
  relievers.reserve(side.bullpen.size());
  for (std::size_t i = 1; i < pitchers.size(); ++i) relievers.push_back(i);
  return lineup_strength(hitters, lineup, pitchers, rotation, relievers);
}

}  // namespace hm::engine
