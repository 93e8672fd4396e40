/*
 * Ranks one team in each statistic column against the nation and its own conference, and averages
 * the column over the nation's ranked teams. A single pass per column counts the teams and moves
 * the rank down for each better one.
 */
#include "engine/team_stats/team_ranks.hpp"

#include <algorithm>

namespace hm::engine {

namespace {

struct Place {
  std::optional<std::uint32_t> rank;
  std::uint32_t teams = 0;
  double sum = 0;
};

// Strict in both directions, so equal teams share a rank and a team is never ahead of itself.
bool better(const TeamStatColumn& column, double a, double b) { return column.lower ? a < b : a > b; }

}  // namespace

std::vector<TeamRank> rank_team(std::vector<TeamEntry> teams, std::int64_t program_id) {
  // Adding in program id order keeps the floating-point sums the same whatever order the teams
  // arrive in.
  std::sort(teams.begin(), teams.end(),
            [](const TeamEntry& a, const TeamEntry& b) { return a.program_id < b.program_id; });
  const auto self = std::find_if(teams.begin(), teams.end(),
                                 [&](const TeamEntry& t) { return t.program_id == program_id; });
  if (self == teams.end() || self->totals.games <= 0) return {};

  std::vector<TeamRank> out;
  out.reserve(kTeamStatColumns);
  for (const TeamStatColumn& column : team_stat_columns()) {
    const double value = column.value(self->totals);
    const bool self_ranked = ranked_in(column, self->totals);
    Place nation, conference;
    // Starts at 1 and grows by one per better team: with values 9, 7, 7 and 5, higher being
    // better, both 7s rank second.
    if (self_ranked) nation.rank = conference.rank = 1;
    for (const TeamEntry& team : teams) {
      if (!ranked_in(column, team.totals)) continue;
      const double v = column.value(team.totals);
      // False whenever the team itself is unranked, so its empty ranks are never dereferenced
      // below.
      const bool ahead = self_ranked && better(column, v, value);
      ++nation.teams;
      nation.sum += v;
      if (ahead) ++*nation.rank;
      if (team.conference_id != self->conference_id) continue;
      ++conference.teams;
      if (ahead) ++*conference.rank;
    }
    out.push_back({value, nation.teams > 0 ? nation.sum / nation.teams : 0, nation.rank, nation.teams,
                   conference.rank, conference.teams});
  }
  return out;
}

}  // namespace hm::engine
