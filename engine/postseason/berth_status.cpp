/*
 * Classifies each team by comparing its possible final win shares, from losing to winning the
 * games left, with those of the others. One pass builds the ranges, a second compares them
 * pairwise.
 */
#include "engine/postseason/berth_status.hpp"

namespace hm::engine {
namespace {

struct Range {
  double worst = 0.0;
  double best = 0.0;
};

Range finish_range(const BerthLine& line) {
  // Widened to 64 bits so that three 32-bit counts cannot wrap; a team without games keeps the
  // range 0 to 0 instead of dividing by zero.
  const std::uint64_t games = static_cast<std::uint64_t>(line.wins) + line.losses + line.games_left;
  if (games == 0) return {};
  const auto g = static_cast<double>(games);
  return {static_cast<double>(line.wins) / g,
          static_cast<double>(static_cast<std::uint64_t>(line.wins) + line.games_left) / g};
}

}  // namespace

std::vector<BerthStatus> berth_status(std::span<const BerthLine> lines, std::size_t berths) {
  std::vector<Range> ranges;
  ranges.reserve(lines.size());
  for (const BerthLine& line : lines) ranges.push_back(finish_range(line));

  std::vector<BerthStatus> result;
  result.reserve(lines.size());
  for (std::size_t t = 0; t < ranges.size(); ++t) {
    std::size_t can_reach = 0;  // could finish level with or above t
    std::size_t surely_above = 0;
    for (std::size_t u = 0; u < ranges.size(); ++u) {
      if (u == t) continue;
      // Level counts here but not below: for one berth, 10-2 finished against 9-2 with one left
      // (both 10/12) leaves both alive.
      if (ranges[u].best >= ranges[t].worst) ++can_reach;
      if (ranges[u].worst > ranges[t].best) ++surely_above;
    }
    // With zero berths this cannot hold, and the next test makes all teams out.
    if (can_reach < berths) {
      result.push_back(BerthStatus::clinched);
    } else if (surely_above >= berths) {
      result.push_back(BerthStatus::out);
    } else {
      result.push_back(BerthStatus::alive);
    }
  }
  return result;
}

}  // namespace hm::engine
