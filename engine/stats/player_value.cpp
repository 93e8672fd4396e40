/*
 * Turns one player's season totals into runs against the league average, adds replacement runs and
 * divides the sum by the league's runs per win. Batting, fielding and pitching are all measured
 * against one LeagueContext, which has to be computed from the league's totals beforehand.
 */
#include "engine/stats/player_value.hpp"

namespace hm::engine {

namespace {

double real(std::uint32_t n) { return static_cast<double>(n); }

constexpr double kReplacementRunsPer600 = 30.0;
constexpr double kStarterReplacementRate = 0.28;
constexpr double kRelieverReplacementRate = 0.14;

}  // namespace

double positional_runs_per_600(Position p) {
  switch (p) {
    case Position::C: return 9.4;
    case Position::B1: return -6.2;
    case Position::B2: return 1.0;
    case Position::SS: return 3.8;
    case Position::B3: return -1.0;
    case Position::LF: return -2.3;
    case Position::CF: return 4.2;
    case Position::RF: return -2.8;
    default: return -6.1;
  }
}

PlayerValue player_war(const LeagueContext& c, const PlayerTotals& t) {
  const Batting& b = t.batting;
  const Pitching& p = t.pitching;
  PlayerValue v;
  v.batting_runs = c.run_scale * (linear_weight_runs(b) - c.lw_runs_per_pa * real(b.pa));

  if (!t.fielding.empty()) {
    for (const Fielding& f : t.fielding) {
      const PositionAverages& a = c.positions[index_of(f.position)];
      const double outs = real(f.outs);
      // League averages are per out, so they are scaled by the player's outs first: 5 runs in 1000
      // outs against 0.002 per out leave 3.
      v.fielding_runs += f.fld - a.fld * outs;
      v.arm_runs += f.arm - a.arm * outs;
      v.framing_runs += f.frm - a.frm * outs;
      v.positional_runs += real(f.pa) * positional_runs_per_600(f.position) / 600.0;
    }
  } else if (!is_pitcher_position(t.position)) {
    // Without fielding entries all his plate appearances count at the listed position.
    v.positional_runs = real(b.pa) * positional_runs_per_600(t.position) / 600.0;
  }

  const double expected = c.runs_per_27_outs * real(p.outs) / 27.0;
  // Runs the defence saved are charged back to the pitcher, less the league's usual share: 6
  // expected, 4 allowed and 1 saved against an average of 0 give 6 - (4 + 1) = 1.
  v.pitching_runs = expected - (real(p.r) + p.def - c.def_per_out * real(p.outs));

  const double start_share = p.g == 0 ? 0.0 : real(p.gs) / real(p.g);
  v.replacement_runs = kReplacementRunsPer600 * real(b.pa) / 600.0 +
                       (kStarterReplacementRate * start_share +
                        kRelieverReplacementRate * (1.0 - start_share)) *
                           expected;

  // At 6 runs per 27 outs a win costs 6 x 4 / 1.55, about 15.5 runs.
  const double runs_per_win = c.runs_per_27_outs * 4.0 / 1.55;
  // arm_runs and framing_runs stay out of the sum because fielding_runs already contains them.
  const double runs = v.batting_runs + v.fielding_runs + v.positional_runs + v.pitching_runs +
                      v.replacement_runs;
  // Outs without runs leave no runs per win; such a league values nobody.
  v.war = runs_per_win > 0 ? runs / runs_per_win : 0.0;
  return v;
}

}  // namespace hm::engine
