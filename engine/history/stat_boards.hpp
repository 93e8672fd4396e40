// Ranking leader lines for one statistic: who qualifies, the order, the cut to the top
// ten and competition ranks (1, 2, 2, 4).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/history/stat_definitions.hpp"
#include "engine/stats/player_value.hpp"
#include "engine/stats/season_lines.hpp"

namespace hm::engine {

// One rankable line: a player-season, or a player's career in the chosen scope.
struct LeaderLine {
  PlayerValue value;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;  // a career's latest counted program
  std::int64_t first_season = 0;
  std::int64_t last_season = 0;
  PitchingLine pitching;  // fip_base filled
  double min_pa = 0;      // plate appearances a batting rate needs
  double min_outs = 0;    // outs a pitching rate needs
  BattingLine batting;
};

struct RankedLine {
  std::size_t line = 0;  // index into the lines given
  double value = 0;
  std::uint64_t rank = 0;
};

inline constexpr std::size_t kLeadersPerBoard = 10;

// A rate statistic takes a line once it reaches its playing-time minimum (equal is
// enough): outs for pitching, plate appearances for batting. Others take every line.
bool meets_minimum(const LeaderLine& line, const StatDefinition& stat);

// The qualified lines of `stat` in board order, ranked: best value first (lowest for a
// lower-is-better stat, in the total order of doubles), then lower player id, then earlier
// first season. With `top_ten` only the ten best are kept, chosen without sorting the rest.
std::vector<RankedLine> rank_stat_board(const std::vector<LeaderLine>& lines,
                                        const StatDefinition& stat, bool top_ten);

// "2029" for one season, "2027–30" for a span (the last year's two digits).
std::string leader_years(std::int64_t first_season, std::int64_t last_season);

}  // namespace hm::engine
