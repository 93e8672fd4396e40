/*
 * Checks the path from league totals to a player's worth in wins. League batting, pitching and
 * fielding totals become a LeagueContext of averages, and player_war measures a player's totals
 * against it, giving separate run values and their sum turned into wins. The divisor for that last
 * step is four times the league's runs per 27 outs, over 1.55. season_war_value does the same for
 * one season after picking out the fielding lines that belong to it. Expected values are written
 * as sums so that each term can be followed.
 */
#include "engine/stats/player_value.hpp"

#include <gtest/gtest.h>


#include "engine/stats/league_context.hpp"
#include "engine/stats/season_lines.hpp"

namespace hm::engine {
namespace {

// A league whose averages are easy to follow: 0.12 linear-weight runs per PA, league
// scoring at the weights' own rate, 5 runs per 27 outs.
LeagueContext round_league() {
  // Shortstop is the one position given fielding averages here, so play anywhere else is compared
  // with zero.
  LeagueContext c;
  c.lw_runs_per_pa = 0.12;
  c.run_scale = 1.0;
  c.runs_per_27_outs = 5.0;
  c.def_per_out = 0.01;
  c.positions[index_of(Position::SS)].fld = 0.002;
  c.positions[index_of(Position::SS)].arm = 0.001;
  return c;
}

TEST(LeagueContext, AnEmptyLeagueGetsTheDefaults) {
  const LeagueContext c = league_position_averages({}, {}, {});
  EXPECT_EQ(c, LeagueContext{});
  EXPECT_EQ(c.run_scale, 1.0);
  EXPECT_EQ(c.runs_per_27_outs, 6.0);
}

TEST(LeagueContext, RatesComeFromTheLeaguesOwnTotals) {
  Batting b;
  b.pa = 1000;
  b.ab = 900;
  b.h = 250;
  b.doubles = 50;
  b.hr = 20;
  b.bb = 80;
  Pitching p;
  p.outs = 2700;
  p.r = 150;
  p.er = 130;
  p.hr = 20;
  p.bb = 80;
  p.so = 200;
  p.def = 27;
  // Two entries at one position are summed before dividing.
  const std::vector<Fielding> f = {{Position::SS, 100, 300, 3, 6, 1, 2, 0},
                                   {Position::SS, 100, 100, 1, -2, 0, 2, 0},
                                   {Position::C, 50, 0, 0, 5, 0, 0, 5}};
  const LeagueContext c = league_position_averages(b, p, f);
  // The 250 hits less 50 doubles and 20 home runs leave 180 singles, and 900 at bats less 250 hits
  // leave 650 outs.
  const double lw = 0.549 * 180 + 0.883 * 50 + 1.495 * 20 + 0.454 * 80 - 0.39 * 650;
  EXPECT_DOUBLE_EQ(c.lw_runs_per_pa, lw / 1000);
  // The league scored 150 runs in 1000 PA, which is the 0.15 on top.
  EXPECT_DOUBLE_EQ(c.run_scale, 0.15 / 0.1645);
  EXPECT_DOUBLE_EQ(c.runs_per_27_outs, 1.5);
  EXPECT_DOUBLE_EQ(c.def_per_out, 0.01);
  EXPECT_DOUBLE_EQ(c.fip_constant, (27.0 * 130 - 3.0 * (13 * 20 + 3 * 80 - 2 * 200)) / 2700);
  // The two shortstop entries add up to 6 - 2 = 4 fielding runs over 300 + 100 = 400 outs.
  // Averaging the two rates instead would give 0.02 - 0.02 = 0.
  EXPECT_DOUBLE_EQ(c.positions[index_of(Position::SS)].fld, 4.0 / 400);
  EXPECT_DOUBLE_EQ(c.positions[index_of(Position::SS)].arm, 4.0 / 400);
  // A position without outs averages 0 whatever its sums.
  EXPECT_EQ(c.positions[index_of(Position::C)], PositionAverages{});
}

TEST(LeagueContext, RunsOnlyScaleWhenTheLeagueScored) {
  Batting b;
  b.pa = 10;
  // With plate appearances but no runs the scale would come out as 0 and wipe out batting values,
  // so it stays at 1.
  EXPECT_EQ(league_position_averages(b, {}, {}).run_scale, 1.0);
}

TEST(LinearWeights, InconsistentCountsStopAtZero) {
  Batting b;
  b.h = 2;
  b.hr = 3;  // more home runs than hits
  b.ab = 1;  // fewer at bats than hits
  // Singles would be 2 - 3 and outs 1 - 2. Both stop at zero, which leaves just the three home
  // runs.
  EXPECT_DOUBLE_EQ(linear_weight_runs(b), 1.495 * 3);
}

TEST(PlayerWar, AHitterWithoutFieldingIsValuedAtHisListedPosition) {
  PlayerTotals t;
  t.batting.pa = 600;
  t.position = Position::B2;
  const PlayerValue v = player_war(league_position_averages({}, {}, {}), t);
  EXPECT_DOUBLE_EQ(v.positional_runs, 1.0);
  EXPECT_DOUBLE_EQ(v.replacement_runs, 30.0);
  EXPECT_DOUBLE_EQ(v.batting_runs, 0.0);
  // The 31 runs are 1 positional plus 30 for replacement level. An empty league has 6 runs per 27
  // outs, so the divisor is 6 * 4 / 1.55, about 15.5, and he is worth about 2 wins.
  EXPECT_DOUBLE_EQ(v.war, 31.0 / (24.0 / 1.55));

  t.position = Position::SP;  // a listed pitcher gets no positional runs, even batting
  EXPECT_EQ(player_war(LeagueContext{}, t).positional_runs, 0.0);
  t.position = Position::DH;
  EXPECT_DOUBLE_EQ(player_war(LeagueContext{}, t).positional_runs, -6.1);
}

TEST(PlayerWar, NoPlayingTimeIsWorthNothing) {
  EXPECT_EQ(player_war(LeagueContext{}, PlayerTotals{}), PlayerValue{});
}

TEST(PlayerWar, FieldingEntriesDecidePositionAndFieldingRuns) {
  const LeagueContext c = round_league();
  PlayerTotals t;
  t.position = Position::C;  // ignored once he has fielding entries
  t.batting.pa = 600;
  t.fielding = {{Position::SS, 300, 1000, 9, 5.0, 1.0, 3.0, 0.5},
                {Position::DH, 300, 0, 0, 0, 0, 0, 0},
                {Position::LF, 0, 500, 0, 1.0, 0, 0.5, 0}};  // no league outs in LF
  const PlayerValue v = player_war(c, t);
  // Each position counts by games played there: 1.9 for shortstop and -3.05 for DH make -1.15.
  // Left field has no games and adds nothing.
  EXPECT_DOUBLE_EQ(v.positional_runs, 300 * 3.8 / 600 + 300 * -6.1 / 600);
  // An average shortstop would have 1000 * 0.002 = 2 runs over these outs, so 5 becomes 3. Left
  // field has no league average and its 1.0 counts in full.
  EXPECT_DOUBLE_EQ(v.fielding_runs, (5.0 - 2.0) + 1.0);
  EXPECT_DOUBLE_EQ(v.arm_runs, (3.0 - 1.0) + 0.5);
  // Framing is taken as it stands, with no league average removed.
  EXPECT_DOUBLE_EQ(v.framing_runs, 0.5);
  // Arm and framing are parts of the fielding runs, not added again.
  const double runs = v.batting_runs + v.fielding_runs + v.positional_runs + v.pitching_runs +
                      v.replacement_runs;
  EXPECT_DOUBLE_EQ(v.war, runs / (5.0 * 4 / 1.55));
}

TEST(PlayerWar, PitchingRunsRemoveTheDefenceBehindHim) {
  const LeagueContext c = round_league();
  PlayerTotals t;
  t.position = Position::SP;
  t.pitching.g = 10;
  t.pitching.gs = 5;
  t.pitching.outs = 270;
  t.pitching.r = 40;
  t.pitching.er = 30;  // earned runs play no part
  t.pitching.def = 4.0;
  const PlayerValue v = player_war(c, t);
  // At 5 runs per 27 outs, 270 outs are expected to cost 50 runs. His 40 are raised by the 4 runs
  // his defence saved, less the 2.7 an average defence saves, giving 41.3 and a value of 8.7.
  EXPECT_DOUBLE_EQ(v.pitching_runs, 50.0 - (40.0 + 4.0 - 2.7));
  EXPECT_DOUBLE_EQ(v.replacement_runs, 0.21 * 50.0);
}

TEST(PlayerWar, ALeagueWithOutsButNoRunsValuesNobody) {
  LeagueContext c;
  c.runs_per_27_outs = 0;
  PlayerTotals t;
  t.batting.pa = 600;
  t.batting.h = 200;
  t.batting.ab = 550;
  const PlayerValue v = player_war(c, t);
  // The runs-to-wins divisor is 0 in this league, so war is set to 0 instead of dividing, while
  // the run values are still worked out.
  EXPECT_EQ(v.war, 0.0);
  EXPECT_NE(v.batting_runs, 0.0);
}

TEST(SeasonWarValue, OnlyTheSeasonsOwnFieldingLinesCount) {
  const LeagueContext c = round_league();
  BattingLine b;
  b.pa = 600;
  FieldingLine here;
  here.year = 2027;
  here.program_id = 4;
  here.fielding = {Position::SS, 600, 0, 0, 0, 0, 0, 0};
  FieldingLine elsewhere = here;
  elsewhere.program_id = 5;
  elsewhere.fielding.position = Position::C;
  FieldingLine earlier = here;
  earlier.year = 2026;
  earlier.fielding.position = Position::CF;
  // Year and program must both match, which leaves the shortstop line alone. Counting the centre
  // field or catcher line too would blend in another position's value.
  const PlayerValue v =
      season_war_value(&c, 2027, 4, Position::B1, b, {}, {earlier, here, elsewhere});
  EXPECT_DOUBLE_EQ(v.positional_runs, 3.8);
  // No line of the season: the listed position.
  EXPECT_DOUBLE_EQ(season_war_value(&c, 2028, 4, Position::B1, b, {}, {here}).positional_runs, -6.2);
  // A null context gives an all-default value even though the player has playing time.
  EXPECT_EQ(season_war_value(nullptr, 2027, 4, Position::B1, b, {}, {here}), PlayerValue{});
}

}  // namespace
}  // namespace hm::engine
