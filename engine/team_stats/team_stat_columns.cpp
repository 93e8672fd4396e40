/*
 * Holds the table of team statistics: each entry pairs its display texts and flags with a function
 * that computes the value from one program's season sums. A caller takes the table from
 * team_stat_columns, calls an entry's value on a TeamTotals, and asks ranked_in with the same
 * entry and totals whether the result takes part in a ranking. The two calls belong together,
 * because a value of 0 can also mean that the denominator was missing.
 */
#include "engine/team_stats/team_stat_columns.hpp"

namespace hm::engine {

namespace {

// Returning 0 keeps NaN and infinity out of the values. An ERA of 0 without outs would look like
// the best one, which is why ranked_in excludes that case.
double quotient(double n, double d) { return d > 0 ? n / d : 0; }

// Nine innings of three outs: 30 earned runs over 270 outs give an ERA of 27 * 30 / 270 = 3.
constexpr double kOutsPerNine = 27;

// Entries are positional; the two booleans are lower, then per_out, and swapping them would still
// compile.
const std::array<TeamStatColumn, kTeamStatColumns> kColumns = {{
    {"rpg", "R/G", "Runs per game", "batting", "per", false, false,
     [](const TeamTotals& t) { return quotient(t.r, t.games); }},
    {"avg", "AVG", "Batting average", "batting", "rate", false, false,
     [](const TeamTotals& t) { return quotient(t.h, t.ab); }},
    {"obp", "OBP", "On-base pct", "batting", "rate", false, false,
     [](const TeamTotals& t) { return quotient(t.h + t.bb + t.hbp, t.ab + t.bb + t.hbp + t.sf); }},
    {"slg", "SLG", "Slugging pct", "batting", "rate", false, false,
     [](const TeamTotals& t) {
       // h already counts each hit once, so extra bases add 1, 2 or 3: 10 hits with 2 doubles, 1
       // triple and 1 homer in 40 at-bats give 17 / 40 = 0.425.
       return quotient(t.h + t.doubles + 2 * t.triples + 3 * t.hr, t.ab);
     }},
    {"hr", "HR", "Home runs", "batting", "count", false, false,
     [](const TeamTotals& t) { return t.hr; }},
    {"sb", "SB", "Stolen bases", "batting", "count", false, false,
     [](const TeamTotals& t) { return t.sb; }},
    {"era", "ERA", "Earned run average", "pitching", "per", true, true,
     [](const TeamTotals& t) { return quotient(kOutsPerNine * t.er, t.outs); }},
    {"ra", "RA/G", "Runs allowed per game", "pitching", "per", true, false,
     [](const TeamTotals& t) { return quotient(t.r_allowed, t.games); }},
    {"whip", "WHIP", "Walks plus hits per inning", "pitching", "per", true, true,
     [](const TeamTotals& t) { return quotient(3 * (t.bb_allowed + t.h_allowed), t.outs); }},
    {"k9", "K/9", "Strikeouts per nine", "pitching", "per", false, true,
     [](const TeamTotals& t) { return quotient(kOutsPerNine * t.so, t.outs); }},
    {"bb9", "BB/9", "Walks per nine", "pitching", "per", true, true,
     [](const TeamTotals& t) { return quotient(kOutsPerNine * t.bb_allowed, t.outs); }},
    {"hr9", "HR/9", "Home runs allowed per nine", "pitching", "per", true, true,
     [](const TeamTotals& t) { return quotient(kOutsPerNine * t.hr_allowed, t.outs); }},
    {"fpct", "FPct", "Fielding pct", "fielding", "rate", false, false,
     [](const TeamTotals& t) { return quotient(t.po + t.a, t.po + t.a + t.e); }},
    {"e", "E", "Errors", "fielding", "count", true, false,
     [](const TeamTotals& t) { return t.e; }},
}};

}  // namespace

const std::array<TeamStatColumn, kTeamStatColumns>& team_stat_columns() { return kColumns; }

bool ranked_in(const TeamStatColumn& column, const TeamTotals& totals) {
  if (totals.games <= 0) return false;
  // A team with games but no outs drops out of the five per-out columns only; RA/G divides by
  // games and still ranks it.
  return !column.per_out || totals.outs > 0;
}

}  // namespace hm::engine
