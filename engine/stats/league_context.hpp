// League totals of one season and the context every value statistic of that season is
// measured against.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/position.hpp"

namespace hm::engine {

// Batting counts of a league year or of one player-season.
struct Batting {
  std::uint32_t pa = 0, ab = 0, h = 0, doubles = 0, triples = 0, hr = 0, bb = 0, hbp = 0,
                sb = 0, cs = 0;
  bool operator==(const Batting&) const = default;
};

// Pitching counts; def is the runs saved by the defence behind the pitchers.
struct Pitching {
  std::uint32_t g = 0, gs = 0, outs = 0, r = 0, er = 0, hr = 0, bb = 0, hbp = 0, so = 0;
  double def = 0;
  bool operator==(const Pitching&) const = default;
};

// Fielding at one position: plate appearances and defensive outs there, plays above average
// (oaa) and fielding runs (fld, with its range, arm and framing parts).
struct Fielding {
  Position position = Position::C;
  std::uint32_t pa = 0, outs = 0;
  double oaa = 0, fld = 0, rng = 0, arm = 0, frm = 0;
  bool operator==(const Fielding&) const = default;
};

// A position may occur more than once in `fielding`; its entries are then summed.
struct LeagueTotals {
  Batting batting;
  Pitching pitching;
  std::vector<Fielding> fielding;
  bool operator==(const LeagueTotals&) const = default;
};

// The league's sums at one position divided by its defensive outs there.
struct PositionAverages {
  double oaa = 0, fld = 0, rng = 0, arm = 0, frm = 0;
  bool operator==(const PositionAverages&) const = default;
};

struct LeagueContext {
  double lw_runs_per_pa = 0;
  double run_scale = 1.0;
  double runs_per_27_outs = 6.0;
  double def_per_out = 0;
  double fip_constant = 0;
  std::array<PositionAverages, kPositionCount> positions{};  // indexed by Position
  bool operator==(const LeagueContext&) const = default;
};

// Runs per plate appearance the linear weights are set for.
inline constexpr double kLinearWeightRunsPerPa = 0.1645;

// The linear-weight runs of a batting line (singles and outs made stop at 0).
double linear_weight_runs(const Batting& b);

void add_batting(Batting& into, const Batting& b);
void add_pitching(Pitching& into, const Pitching& p);

// Never fails: a league without plate appearances or outs gets the defaults above.
LeagueContext league_position_averages(const Batting& batting, const Pitching& pitching,
                                       const std::vector<Fielding>& fielding);

}  // namespace hm::engine
