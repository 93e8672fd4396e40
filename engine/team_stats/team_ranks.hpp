// One program's place in each team statistic, nationally and in its conference.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/team_stats/team_stat_columns.hpp"

namespace hm::engine {

struct TeamEntry {
  std::int64_t program_id = 0;
  std::int64_t conference_id = 0;
  TeamTotals totals;
};

// `league` is the plain mean of the ranked teams' values. A rank is 1 plus the number of
// ranked teams with a strictly better value, so equal values share it; it is absent when
// the program itself is not ranked in the column (no outs pitched for a per-out column).
struct TeamRank {
  double value = 0;
  double league = 0;
  std::optional<std::uint32_t> national;
  std::uint32_t teams = 0;
  std::optional<std::uint32_t> conference;
  std::uint32_t conference_teams = 0;
  bool operator==(const TeamRank&) const = default;
};

// One entry per column in table order, or none when the program is not among `teams` or
// has not played. Teams come in any order; sums run in program id order.
std::vector<TeamRank> rank_team(std::vector<TeamEntry> teams, std::int64_t program_id);

}  // namespace hm::engine
