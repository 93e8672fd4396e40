// A program's season sums and the fourteen team statistics computed from them.
#pragma once

#include <array>
#include <string_view>

namespace hm::engine {

// Season sums of one program; `games` counts the games it batted in.
struct TeamTotals {
  double games = 0;
  double ab = 0, h = 0, doubles = 0, triples = 0, hr = 0, bb = 0, hbp = 0, sf = 0, sb = 0, r = 0;
  double po = 0, a = 0, e = 0;
  double outs = 0, h_allowed = 0, r_allowed = 0, er = 0, bb_allowed = 0, so = 0, hr_allowed = 0;
  bool operator==(const TeamTotals&) const = default;
};

struct TeamStatColumn {
  std::string_view key;
  std::string_view label;
  std::string_view title;
  std::string_view group;  // batting, pitching, fielding
  std::string_view kind;   // per, rate, count
  bool lower = false;      // a lower value is better
  // The value divides by the outs pitched: a team without outs has none to rank.
  bool per_out = false;
  double (*value)(const TeamTotals&) = nullptr;
};

inline constexpr std::size_t kTeamStatColumns = 14;

// rpg, avg, obp, slg, hr, sb, era, ra, whip, k9, bb9, hr9, fpct, e. A quotient whose
// denominator is not above 0 is 0; values are not rounded.
const std::array<TeamStatColumn, kTeamStatColumns>& team_stat_columns();

// Whether a team with these totals is ranked in the column: it has played, and, for the
// columns per out pitched, it has pitched an out.
bool ranked_in(const TeamStatColumn& column, const TeamTotals& totals);

}  // namespace hm::engine
