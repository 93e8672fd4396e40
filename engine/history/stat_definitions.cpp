/*
 * Computes each leader-board statistic from one line and lists them in a table of function
 * pointers. The value functions share one signature, so batting and pitching rows fit the same
 * table and each function ignores the arguments it does not need. An empty result means the line
 * has no value, and the ranking then skips it. Most of the work is in guarding denominators,
 * because the playing-time minimum is checked elsewhere and does not rule out a zero here.
 */
#include "engine/history/stat_definitions.hpp"

#include <cstdint>

namespace hm::engine {

namespace {

using V = std::optional<double>;
using B = const BattingLine&;
using P = const PitchingLine&;
using W = const PlayerValue&;

// Counts are converted before dividing; unsigned division would turn 1 / 3 into 0.
double d(std::uint32_t n) { return static_cast<double>(n); }

// h already counts every hit once, so extra-base hits add only their further bases: 10 hits with 2
// doubles, 1 triple and 1 homer give 10 + 2 + 2 + 3 = 17.
std::uint32_t total_bases(B b) { return b.h + b.doubles + 2 * b.triples + 3 * b.hr; }
std::uint32_t obp_denominator(B b) { return b.ab + b.bb + b.hbp + b.sf; }
// Divides unguarded: callers must first check that obp_denominator is not 0.
double obp(B b) { return d(b.h + b.bb + b.hbp) / d(obp_denominator(b)); }

// Zero becomes no value, so a counting board never lists lines that have none of the thing
// counted.
V count(std::uint32_t n) { return n > 0 ? V(d(n)) : std::nullopt; }
// Fielding, arm and framing runs: ranked when the line batted and the value is not 0.
V run_value(B b, double runs) { return b.pa > 0 && runs != 0 ? V(runs) : std::nullopt; }
// A pitching rate per out, scaled (27 for per nine, 3 for per inning).
V per_outs(P p, double scale, std::uint32_t n) {
  // For example, 10 earned runs in 90 outs at scale 27 give 27 * 10 / 90 = 3.0.
  return p.outs > 0 ? V(scale * d(n) / d(p.outs)) : std::nullopt;
}

// Unlike the run values, a WAR of exactly 0 still ranks; one plate appearance is enough.
V war_batting(B b, P, W v) { return b.pa > 0 ? V(v.war) : std::nullopt; }
V avg(B b, P, W) { return b.ab > 0 ? V(d(b.h) / d(b.ab)) : std::nullopt; }
V on_base(B b, P, W) { return obp_denominator(b) > 0 ? V(obp(b)) : std::nullopt; }
V slg(B b, P, W) { return b.ab > 0 ? V(d(total_bases(b)) / d(b.ab)) : std::nullopt; }
V ops(B b, P, W) {
  // Both denominators are tested because they can differ: a line with only walks has no at-bats
  // but does have an on-base value.
  if (b.ab == 0 || obp_denominator(b) == 0) return std::nullopt;
  return d(total_bases(b)) / d(b.ab) + obp(b);
}
V iso(B b, P, W) {
  // SLG minus AVG with the common hits cancelled: the line with 17 total bases on 10 hits has 7
  // extra bases here.
  return b.ab > 0 ? V(d(b.doubles + 2 * b.triples + 3 * b.hr) / d(b.ab)) : std::nullopt;
}
V babip(B b, P, W) {
  // The sums are compared before anything is subtracted, since the unsigned difference below would
  // wrap if negative; equality is excluded because it would divide by zero.
  if (b.ab + b.sf <= b.so + b.hr) return std::nullopt;
  // Clamped at 0 for the same reason, should a line hold more homers than hits.
  const std::uint32_t in_play_hits = b.hr > b.h ? 0 : b.h - b.hr;
  return d(in_play_hits) / d(b.ab + b.sf - b.so - b.hr);
}
V walk_rate(B b, P, W) { return b.pa > 0 ? V(d(b.bb) / d(b.pa)) : std::nullopt; }
V strikeout_rate(B b, P, W) { return b.pa > 0 ? V(d(b.so) / d(b.pa)) : std::nullopt; }
V home_runs(B b, P, W) { return count(b.hr); }
V rbi(B b, P, W) { return count(b.rbi); }
V hits(B b, P, W) { return count(b.h); }
V runs(B b, P, W) { return count(b.r); }
V doubles(B b, P, W) { return count(b.doubles); }
V steals(B b, P, W) { return count(b.sb); }
V fielding(B b, P, W v) { return run_value(b, v.fielding_runs); }
V arm(B b, P, W v) { return run_value(b, v.arm_runs); }
V framing(B b, P, W v) { return run_value(b, v.framing_runs); }

V war_pitching(B, P p, W v) { return p.outs > 0 ? V(v.war) : std::nullopt; }
V era(B, P p, W) { return per_outs(p, 27, p.er); }
V fip(B, P p, W) {
  if (p.outs == 0) return std::nullopt;
  // The weighted sum may be negative, so it is built in doubles: 2 homers, 10 walks and 30
  // strikeouts give 26 + 30 - 60 = -4. fip_base joins it before the scaling to innings, so it must
  // be a total for the line, not a per-inning figure; with a base of 40 over 90 outs the result is
  // 36 * 3 / 90 = 1.2.
  const double raw = 13 * d(p.hr) + 3 * d(p.bb + p.hbp) - 2 * d(p.so);
  return (raw + p.fip_base) * 3.0 / d(p.outs);
}
V whip(B, P p, W) { return per_outs(p, 3.0, p.h + p.bb); }
V k9(B, P p, W) { return per_outs(p, 27, p.so); }
V bb9(B, P p, W) { return per_outs(p, 27, p.bb); }
V hr9(B, P p, W) { return per_outs(p, 27, p.hr); }
V k_per_bb(B, P p, W) { return p.outs > 0 && p.bb > 0 ? V(d(p.so) / d(p.bb)) : std::nullopt; }
V strikeouts(B, P p, W) { return count(p.so); }
V wins(B, P p, W) { return count(p.w); }
V saves(B, P p, W) { return count(p.sv); }
// The value is in outs, not innings, so 200 stands for 66 and two thirds; the order is the same
// either way.
V innings(B, P p, W) { return count(p.outs); }

// Names for the three adjacent bool columns of the table, where a swapped true and false would
// still compile.
constexpr bool kBat = false, kPitch = true;
constexpr bool kRate = true, kCount = false;
constexpr bool kLower = true, kHigher = false;

}  // namespace

// Row order is board order. A missing row would still compile and leave a last entry with a null
// value_fn, so kStatDefinitionCount must change along with the rows.
const std::array<StatDefinition, kStatDefinitionCount> stat_definitions = {{
    {"WAR", "Wins above replacement", "dec1", war_batting, kBat, kCount, kHigher},
    {"AVG", "Batting average", "avg", avg, kBat, kRate, kHigher},
    {"OBP", "On-base pct", "avg", on_base, kBat, kRate, kHigher},
    {"SLG", "Slugging pct", "avg", slg, kBat, kRate, kHigher},
    {"OPS", "On-base plus slugging", "avg", ops, kBat, kRate, kHigher},
    {"ISO", "Isolated power (SLG minus AVG)", "avg", iso, kBat, kRate, kHigher},
    {"BABIP", "Batting average on balls in play", "avg", babip, kBat, kRate, kHigher},
    {"BB%", "Walks / plate appearances", "pct", walk_rate, kBat, kRate, kHigher},
    {"K%", "Strikeouts / plate appearances (lower is better)", "pct", strikeout_rate, kBat, kRate, kLower},
    {"HR", "Home runs", "count", home_runs, kBat, kCount, kHigher},
    {"RBI", "Runs batted in", "count", rbi, kBat, kCount, kHigher},
    {"H", "Hits", "count", hits, kBat, kCount, kHigher},
    {"R", "Runs", "count", runs, kBat, kCount, kHigher},
    {"2B", "Doubles", "count", doubles, kBat, kCount, kHigher},
    {"SB", "Stolen bases", "count", steals, kBat, kCount, kHigher},
    {"Fld", "Fielding runs above average", "dec1", fielding, kBat, kCount, kHigher},
    {"Arm", "Arm runs above average", "dec1", arm, kBat, kCount, kHigher},
    {"Frm", "Framing runs above average", "dec1", framing, kBat, kCount, kHigher},
    {"WAR", "Wins above replacement", "dec1", war_pitching, kPitch, kCount, kHigher},
    {"ERA", "Earned run average", "era", era, kPitch, kRate, kLower},
    {"FIP", "Fielding independent pitching", "era", fip, kPitch, kRate, kLower},
    {"WHIP", "Walks plus hits per inning", "era", whip, kPitch, kRate, kLower},
    {"K/9", "Strikeouts per nine", "dec1", k9, kPitch, kRate, kHigher},
    {"BB/9", "Walks per nine", "dec1", bb9, kPitch, kRate, kLower},
    {"HR/9", "Home runs allowed per nine innings", "era", hr9, kPitch, kRate, kLower},
    {"K/BB", "Strikeouts / walks (zero walks excluded)", "era", k_per_bb, kPitch, kRate, kHigher},
    {"SO", "Strikeouts", "count", strikeouts, kPitch, kCount, kHigher},
    {"W", "Wins", "count", wins, kPitch, kCount, kHigher},
    {"SV", "Saves", "count", saves, kPitch, kCount, kHigher},
    {"IP", "Innings pitched", "ip", innings, kPitch, kCount, kHigher},
}};

}  // namespace hm::engine
