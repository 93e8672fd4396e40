/*
 * Sums batting and pitching counts and turns a league's totals into the rates and constants that
 * player_war measures a season against. The same linear weights value the league here and the
 * batter there, so a batter at exactly the league's rate comes to zero batting runs.
 */
#include "engine/stats/league_context.hpp"

namespace hm::engine {

namespace {

double real(std::uint32_t n) { return static_cast<double>(n); }

// Stops at 0 where unsigned subtraction would wrap: 2 hits with 3 extra-base hits give 0 singles,
// not a huge number.
std::uint32_t less_or_zero(std::uint32_t a, std::uint64_t b) {
  return a > b ? static_cast<std::uint32_t>(a - b) : 0;
}

}  // namespace

double linear_weight_runs(const Batting& b) {
  const std::uint64_t extra = std::uint64_t{b.doubles} + b.triples + b.hr;
  const double singles = real(less_or_zero(b.h, extra));
  const double outs_made = real(less_or_zero(b.ab, b.h));
  return 0.549 * singles + 0.883 * real(b.doubles) + 1.115 * real(b.triples) +
         1.495 * real(b.hr) + 0.454 * (real(b.bb) + real(b.hbp)) + 0.165 * real(b.sb) -
         0.565 * real(b.cs) - 0.39 * outs_made;
}

void add_batting(Batting& into, const Batting& b) {
  into.pa += b.pa;
  into.ab += b.ab;
  into.h += b.h;
  into.doubles += b.doubles;
  into.triples += b.triples;
  into.hr += b.hr;
  into.bb += b.bb;
  into.hbp += b.hbp;
  into.sb += b.sb;
  into.cs += b.cs;
}

void add_pitching(Pitching& into, const Pitching& p) {
  into.g += p.g;
  into.gs += p.gs;
  into.outs += p.outs;
  into.r += p.r;
  into.er += p.er;
  into.hr += p.hr;
  into.bb += p.bb;
  into.hbp += p.hbp;
  into.so += p.so;
  into.def += p.def;
}

LeagueContext league_position_averages(const Batting& batting, const Pitching& pitching,
                                       const std::vector<Fielding>& fielding) {
  LeagueContext c;
  std::array<PositionAverages, kPositionCount> sums{};
  std::array<double, kPositionCount> outs{};
  for (const Fielding& f : fielding) {
    const std::size_t i = index_of(f.position);
    outs[i] += real(f.outs);
    sums[i].oaa += f.oaa;
    sums[i].fld += f.fld;
    sums[i].rng += f.rng;
    sums[i].arm += f.arm;
    sums[i].frm += f.frm;
  }
  for (std::size_t i = 0; i < kPositionCount; ++i) {
    // A position without outs keeps averages of 0 instead of being divided by zero.
    if (outs[i] == 0) continue;
    c.positions[i] = {sums[i].oaa / outs[i], sums[i].fld / outs[i], sums[i].rng / outs[i],
                      sums[i].arm / outs[i], sums[i].frm / outs[i]};
  }

  if (batting.pa != 0) {
    const double pa = real(batting.pa);
    c.lw_runs_per_pa = linear_weight_runs(batting) / pa;
    // Without runs the scale stays 1.0, so batting runs are not all multiplied to 0. 329 runs in
    // 2000 plate appearances are 0.1645 each, a scale of 1.
    if (pitching.r != 0) c.run_scale = (real(pitching.r) / pa) / kLinearWeightRunsPerPa;
  }
  if (pitching.outs != 0) {
    const double o = real(pitching.outs);
    c.runs_per_27_outs = real(pitching.r) * 27.0 / o;
    c.def_per_out = pitching.def / o;
    const double raw_fip = 13.0 * real(pitching.hr) +
                           3.0 * (real(pitching.bb) + real(pitching.hbp)) - 2.0 * real(pitching.so);
    // Makes the league's FIP equal its ERA: 27 outs, 4 earned runs and a raw_fip of 6 give (108 -
    // 18) / 27 = 3.33, and 6 x 3 / 27 + 3.33 = 4.0.
    c.fip_constant = (27.0 * real(pitching.er) - 3.0 * raw_fip) / o;
  }
  return c;
}

}  // namespace hm::engine
