// What one carving changes on a mountain: picked faces stay, the other places go to the
// best qualified candidates, and each newcomer is paired with a face that left.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/rushmore/rushmore_careers.hpp"

namespace hm::engine {

inline constexpr std::size_t kMountainFaces = 4;

struct MountainFace {
  std::int64_t player_id = 0;
  std::optional<std::int64_t> picked_by;  // the coach who picked him; none when carved
  bool operator==(const MountainFace&) const = default;
};

struct CarvedFace {
  std::int64_t player_id = 0;
  std::optional<std::int64_t> replaced_id;  // none when he fills a free place
  bool operator==(const CarvedFace&) const = default;
};

// Empty when the mountain keeps the same players.
struct CarvingPlan {
  std::vector<std::int64_t> removed;  // in the order of the faces
  std::vector<CarvedFace> added;      // best score first, each paired with the weakest face left
};

// The player's score in the list, or 0.0 when he is not in it.
double candidate_score(const std::vector<RushmoreCandidate>& candidates, std::int64_t player_id);

// `candidates` in candidate order; `faces` in stored order (year, player id); `displaced`
// are passed over (players a pick pushed off a program's mountain).
CarvingPlan plan_carving(const std::vector<RushmoreCandidate>& candidates,
                         const std::vector<MountainFace>& faces,
                         const std::unordered_set<std::int64_t>& displaced);

}  // namespace hm::engine
