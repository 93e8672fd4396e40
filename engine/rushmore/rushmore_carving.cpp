/*
 * Works out a mountain's new faces and reports only the difference from the old ones. Picked faces
 * take their places first, then candidates fill the rest in the order given, so the list must
 * already be ranked. Scores are looked up again only to order the newcomers and pair them with the
 * faces that left.
 */
#include "engine/rushmore/rushmore_carving.hpp"

#include <algorithm>

namespace hm::engine {

namespace {

bool holds(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

double candidate_score(const std::vector<RushmoreCandidate>& candidates, std::int64_t player_id) {
  for (const RushmoreCandidate& c : candidates) {
    if (c.player_id == player_id) return c.score;
  }
  return 0.0;
}

CarvingPlan plan_carving(const std::vector<RushmoreCandidate>& candidates,
                         const std::vector<MountainFace>& faces,
                         const std::unordered_set<std::int64_t>& displaced) {
  std::vector<std::int64_t> old;
  std::vector<std::int64_t> mountain;
  for (const MountainFace& f : faces) {
    old.push_back(f.player_id);
    // Picks beyond the fourth get no place here and can end up among the removed.
    if (f.picked_by && mountain.size() < kMountainFaces) mountain.push_back(f.player_id);
  }
  for (const RushmoreCandidate& c : candidates) {
    if (displaced.contains(c.player_id) || !qualified(c)) continue;
    if (mountain.size() >= kMountainFaces) break;
    // A picked player can also be a candidate; he must not take two places.
    if (!holds(mountain, c.player_id)) mountain.push_back(c.player_id);
  }

  CarvingPlan plan;
  std::vector<std::int64_t> added;
  for (std::int64_t id : mountain) {
    if (!holds(old, id)) added.push_back(id);
  }
  for (std::int64_t id : old) {
    if (!holds(mountain, id)) plan.removed.push_back(id);
  }
  if (added.empty() && plan.removed.empty()) return plan;

  // Sorted as a copy, because plan.removed has to stay in face order.
  std::vector<std::int64_t> weakest_first = plan.removed;
  std::sort(added.begin(), added.end(), [&](std::int64_t a, std::int64_t b) {
    const double sa = candidate_score(candidates, a), sb = candidate_score(candidates, b);
    return sa != sb ? sa > sb : a < b;
  });
  std::sort(weakest_first.begin(), weakest_first.end(), [&](std::int64_t a, std::int64_t b) {
    const double sa = candidate_score(candidates, a), sb = candidate_score(candidates, b);
    return sa != sb ? sa < sb : a < b;
  });
  for (std::size_t i = 0; i < added.size(); ++i) {
    // With two newcomers and one face removed, the better newcomer replaces that face and the
    // other gets no replaced_id.
    plan.added.push_back({added[i], i < weakest_first.size() ? std::optional(weakest_first[i]) : std::nullopt});
  }
  return plan;
}

}  // namespace hm::engine
