// A player's season as the statistics views read it: batting, pitching and fielding lines
// and the value of the season.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/position.hpp"
#include "engine/stats/league_context.hpp"
#include "engine/stats/player_value.hpp"

namespace hm::engine {

struct BattingLine {
  std::uint32_t g = 0, pa = 0, ab = 0, r = 0, h = 0, doubles = 0, triples = 0, hr = 0, rbi = 0,
                bb = 0, so = 0, hbp = 0, sb = 0, cs = 0, sf = 0;
  bool operator==(const BattingLine&) const = default;
};

// fip_base is left 0 by the readers; a view that shows FIP fills it.
struct PitchingLine {
  double fip_base = 0;
  double def = 0;
  std::uint32_t g = 0, gs = 0, w = 0, l = 0, sv = 0, outs = 0, h = 0, r = 0, er = 0, bb = 0,
                so = 0, hr = 0, hbp = 0;
  bool operator==(const PitchingLine&) const = default;
};

// One player-season at one position. oaa to frm are relative to the league's average per
// out at the position that year (the raw values when the year has no league context);
// `fielding` holds the raw line.
struct FieldingLine {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  double oaa = 0, fld = 0, rng = 0, arm = 0, frm = 0;
  Fielding fielding;
  std::uint32_t g = 0, pa = 0, outs = 0, po = 0, a = 0, e = 0;
  Position position = Position::C;
  bool operator==(const FieldingLine&) const = default;
};

// One player-season. `value` holds the stored war, fielding, arm and framing runs (the
// other fields 0), and is absent while the season has no stored WAR.
struct SeasonWar {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t year = 0;
  BattingLine batting;
  PitchingLine pitching;
  std::optional<PlayerValue> value;
  bool operator==(const SeasonWar&) const = default;
};

Batting batting_of(const BattingLine& line);
Pitching pitching_of(const PitchingLine& line);

// The league's share of a season's FIP numerator, outs x fip_constant / 3, so that FIP is
// (13 HR + 3 (BB + HBP) - 2 SO + fip_base) x 3 / outs and sums over seasons; 0 without a
// context.
double fip_base(const LeagueContext* context, std::uint32_t outs);

// The season's value at the given program and year, from the fielding lines of that year
// and program only (`lines` may hold every year); the zero value without a context.
PlayerValue season_war_value(const LeagueContext* context, std::int64_t year,
                             std::int64_t program_id, Position listed, const BattingLine& batting,
                             const PitchingLine& pitching, const std::vector<FieldingLine>& lines);

}  // namespace hm::engine
