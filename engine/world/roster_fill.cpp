/*
 * Picks the positions first, from the counts alone, then generates one player for each in that
 * order. The caller's counts already include the new players when generation starts, and the
 * hometown weights are built once and shared by the whole batch.
 */
#include "engine/world/roster_fill.hpp"

#include <algorithm>

#include "engine/rng.hpp"
#include "engine/world/hometown.hpp"
#include "engine/world/player_generation.hpp"

namespace hm::engine {

std::vector<Position> choose_fill_positions(PositionCounts& counts, std::size_t n) {
  std::vector<Position> chosen;
  chosen.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t best = 0;
    double best_need = 0.0;
    for (std::size_t p = 0; p < kPositionCount; ++p) {
      const double need = static_cast<double>(kRosterTargets[p] - counts[p]) /
                          static_cast<double>(std::max(kRosterTargets[p], 1));
      // Strictly greater: the earlier position keeps a tie.
      if (p == 0 || need > best_need) {
        best = p;
        best_need = need;
      }
    }
    ++counts[best];
    chosen.push_back(static_cast<Position>(best));
  }
  return chosen;
}

std::vector<Player> fill_roster(const WorldData& world, PositionCounts& counts, std::size_t n,
                                std::int8_t prestige, double program_lat, double program_lon,
                                std::int32_t hs_class, Rng& rng) {
  const CumulativeWeights local = hometown_weights(world, program_lat, program_lon);
  const std::vector<Position> positions = choose_fill_positions(counts, n);
  // Prestige 50 gives a mean quality of 38.
  const double base = prestige * 0.08 + 34.0;
  std::vector<Player> players;
  players.reserve(n);
  for (Position position : positions) {
    const double quality = rng.normal() * 4.0 + base;
    players.push_back(generate_player(world, position, quality, hs_class, local, rng));
  }
  return players;
}

}  // namespace hm::engine
