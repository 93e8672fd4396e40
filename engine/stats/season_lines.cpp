/*
 * Converts the lines read for the statistics views into the totals player_war takes, and computes
 * the league's part of FIP.
 */
#include "engine/stats/season_lines.hpp"

namespace hm::engine {

// Filled by position, so the order must match the fields of Batting.
Batting batting_of(const BattingLine& l) {
  return {l.pa, l.ab, l.h, l.doubles, l.triples, l.hr, l.bb, l.hbp, l.sb, l.cs};
}

Pitching pitching_of(const PitchingLine& l) {
  return {l.g, l.gs, l.outs, l.r, l.er, l.hr, l.bb, l.hbp, l.so, l.def};
}

// 81 outs at a constant of 3.0 give 81.
double fip_base(const LeagueContext* context, std::uint32_t outs) {
  if (context == nullptr) return 0;
  return static_cast<double>(outs) * context->fip_constant / 3.0;
}

PlayerValue season_war_value(const LeagueContext* context, std::int64_t year,
                             std::int64_t program_id, Position listed, const BattingLine& batting,
                             const PitchingLine& pitching, const std::vector<FieldingLine>& lines) {
  if (context == nullptr) return {};
  PlayerTotals totals;
  for (const FieldingLine& line : lines) {
    // Passes the raw fielding, since player_war subtracts the league average itself; the line's
    // relative values would have it subtracted twice.
    if (line.year == year && line.program_id == program_id) totals.fielding.push_back(line.fielding);
  }
  totals.batting = batting_of(batting);
  totals.pitching = pitching_of(pitching);
  totals.position = listed;
  return player_war(*context, totals);
}

}  // namespace hm::engine
