/*
 * Tests the calculations behind program results, standings and weekly leaders on small hand-made
 * data. Results start as ProgramGame lists that pass through refs and are then counted, grouped
 * into week series and put into words. Standings and pitching totals read rows that the fixtures
 * insert into a statistics save, while the rankings work on lines filled in by hand.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/results/day_standings.hpp"
#include "app/results/program_results.hpp"
#include "app/week_report/weekly_leaders.hpp"
#include "tests/app/week_report/games_fixture.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

using test::add_result;

ProgramGame played(std::int64_t id, std::int32_t day, std::int64_t opponent, std::uint32_t rf,
                   std::uint32_t ra, bool home = true) {
  ProgramGame g;
  g.id = id;
  g.day = day;
  // Days 0 to 6 are week 1 and day 7 opens week 2; day 16 gives 16 / 7 + 1 = 3.
  g.week = day / 7 + 1;
  g.stage = "regular";
  g.home = home;
  g.opponent_id = opponent;
  g.opponent = "Opp" + std::to_string(opponent);
  g.runs_for = rf;
  g.runs_against = ra;
  return g;
}

GameRefs refs(const std::vector<ProgramGame>& games) { return played_regular_games(games); }

TEST(ProgramResults, EqualRunsAreNotAWinInCountsStreaksAndVerdicts) {
  // The 3-3 game counts as a loss, so the pair is 1-1 and the current streak is one loss, written
  // as -1.
  const std::vector<ProgramGame> games = {played(1, 4, 7, 5, 1), played(2, 5, 7, 3, 3)};
  const GameRefs r = refs(games);
  EXPECT_EQ(count_wins(r), 1u);
  EXPECT_EQ(count_losses(r), 1u);
  EXPECT_EQ(current_streak(r), -1);
  const auto series = group_week_series(r);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series[0].verdict, "Split 1-1");
  EXPECT_EQ(series_headline(series[0]), "Split with Opp7");
}

TEST(ProgramResults, VerdictsAndHeadlines) {
  struct Case {
    std::vector<std::pair<int, int>> scores;
    bool home;
    const char* verdict;
    const char* headline;
  };
  // The program's own wins stand first in the verdict, hence Swept 0-2 when it lost both. The
  // venue shows up in the headline as vs or at.
  const Case cases[] = {
      {{{5, 1}, {2, 0}, {4, 3}}, true, "Swept 3-0", "Swept Opp7"},
      {{{0, 1}, {2, 3}}, false, "Swept 0-2", "Swept by Opp7"},
      {{{5, 1}, {0, 3}, {4, 3}}, true, "Won series 2-1", "Took 2 of 3 vs Opp7"},
      {{{5, 1}, {0, 3}, {2, 3}}, false, "Lost series 1-2", "Dropped 2 of 3 at Opp7"},
  };
  for (const Case& c : cases) {
    std::vector<ProgramGame> games;
    // Days start at 4, so three games end on day 6 and stay in week 1 as one series.
    for (std::size_t i = 0; i < c.scores.size(); ++i)
      games.push_back(played(std::int64_t(i + 1), std::int32_t(4 + i), 7, c.scores[i].first,
                             c.scores[i].second, c.home));
    const auto series = group_week_series(refs(games));
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].verdict, c.verdict);
    EXPECT_EQ(series_headline(series[0]), c.headline);
  }
}

TEST(ProgramResults, SeriesBreakOnAnotherOpponentOrWeekAndTheLaterLongestWins) {
  // Splits into day 1, day 2, days 3 and 4, day 6 and day 7. Meeting opponent 7 again on day 3
  // starts a new series instead of extending the first.
  const std::vector<ProgramGame> games = {played(1, 1, 7, 1, 0), played(2, 2, 8, 1, 0), played(3, 3, 7, 1, 0),
                                          played(4, 4, 7, 1, 0), played(5, 6, 9, 1, 0), played(6, 7, 9, 0, 1)};
  const auto series = group_week_series(refs(games));
  ASSERT_EQ(series.size(), 5u);
  EXPECT_FALSE(series[0].verdict);
  EXPECT_EQ(series[2].games.size(), 2u);
  EXPECT_EQ(series[3].week, 1);
  EXPECT_EQ(series[4].week, 2);  // day 7 opens week 2 against the same opponent
  EXPECT_EQ(longest_week_series(series), &series[2]);
  EXPECT_EQ(current_streak(refs(games)), -1);
  EXPECT_EQ(current_streak(games_before_day(refs(games), 7)), 5);
}

TEST(ProgramResults, NextWeekSkipsPlayedAndPostseasonGames) {
  std::vector<ProgramGame> games = {played(1, 1, 7, 1, 0)};
  ProgramGame later = played(2, 16, 8, 0, 0, false);
  later.runs_for.reset();
  later.runs_against.reset();
  later.weekday = "Wed";
  ProgramGame post = later;
  post.day = 9;
  post.week = 2;
  post.stage = "conference";
  games.push_back(post);
  games.push_back(later);
  // Week 2 holds only the conference-stage game on day 9, so the next regular week is that of day
  // 16.
  EXPECT_EQ(next_regular_week(games, 7), 3);
  const auto next = next_week_games(games, 3);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].opponent_id, 8);
  EXPECT_FALSE(next[0].home);
  // Takes away the day 16 game, which had to be pushed last for this; the only regular game left
  // has been played.
  games.pop_back();
  EXPECT_FALSE(next_regular_week(games, 0));
}

TEST(DayStandings, RecordsRanksAndRaceRowsBeforeADay) {
  auto db = test::stats_save();
  add_result(*db, 1, 1, 3, 4, 2, false);  // non-conference, before day 7
  add_result(*db, 8, 2, 1, 5, 4, true);
  EXPECT_TRUE(standings_to_day(*db, 2027, 0).records.empty());
  const DayStandings early = standings_to_day(*db, 2027, 7);
  const DayStandings late = standings_to_day(*db, 2027, 14);
  // Program 1 beat 3 outside the conference, then lost to 2 within it: 1-0 becomes 1-1, and the
  // conference record in the last two numbers becomes 0-1.
  EXPECT_EQ(record_in(early.records, 1), (ProgramRecord{1, 0, 0, 0}));
  EXPECT_FALSE(early.records.contains(2));
  EXPECT_EQ(record_in(late.records, 1), (ProgramRecord{1, 1, 0, 1}));
  EXPECT_EQ(late.ranks.size(), 3u);

  const auto before = conference_order(*db, 1, early.records, early.rpi);
  const auto after = conference_order(*db, 1, late.records, late.rpi);
  EXPECT_FALSE(conference_play_started(before, early.records));
  EXPECT_TRUE(conference_play_started(after, late.records));
  EXPECT_EQ(after, (std::vector<std::int64_t>{2, 1}));
  const auto race = build_race_rows(*db, after, late.records, before, false);
  ASSERT_EQ(race.size(), 2u);
  EXPECT_EQ(race[0].school, "Two U");
  EXPECT_EQ(race[0].place, 1u);
  EXPECT_FALSE(race[0].prior);  // no conference game before: no prior place
  // The flag alone brings in the prior place: the present leader stood second before day 7.
  EXPECT_EQ(build_race_rows(*db, after, late.records, before, true)[0].prior, 2u);
}

WeekHitterLine hitter(std::int64_t id, std::uint32_t pa, double score, double ops, std::int64_t program = 1) {
  WeekHitterLine x;
  x.player_id = id;
  x.program_id = program;
  x.pa = pa;
  x.score = score;
  x.ops = ops;
  return x;
}

TEST(WeeklyLeaders, ScoresFollowTheWorkedExample) {
  WeekHitterLine x;
  x.ab = 12;
  x.h = 5;
  x.hr = 1;
  x.bb = 2;
  x.r = 3;
  x.rbi = 4;
  x.sb = 1;
  score_week_hitter(x, 0, 0);
  // Four singles and a home run make 4 + 4 = 8 bases in 12 at-bats; on base is (5 + 2) / (12 + 2)
  // = 0.5.
  EXPECT_NEAR(x.ops, 8.0 / 12.0 + 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(x.score, 15.0);
  WeekHitterLine empty;
  score_week_hitter(empty, 0, 0);
  EXPECT_EQ(empty.ops, 0.0);
  WeekPitcherLine p;
  p.outs = 21;
  p.h = 6;
  p.er = 2;
  p.bb = 1;
  p.so = 8;
  EXPECT_DOUBLE_EQ(pitcher_score(p), 18.0);
}

TEST(WeeklyLeaders, HonorMinimumsAndTies) {
  // Ten plate appearances are the minimum, so the score of 50 with 9 is out. The tie at 5 goes to
  // player 2, not to player 3 with more appearances.
  EXPECT_EQ(pick_honor_hitter({hitter(1, 9, 50, 1), hitter(2, 10, 5, 1), hitter(3, 12, 5, 1)})->player_id, 2);
  EXPECT_FALSE(pick_honor_hitter({hitter(1, 9, 50, 1)}));
  WeekPitcherLine a, b;
  a.player_id = 1;
  a.outs = 14;
  a.score = 30;
  b.player_id = 2;
  b.outs = 15;
  b.score = 1;
  EXPECT_EQ(pick_honor_pitcher({a, b})->player_id, 2);
  // The program's own pick doesn't ask for the 15 outs that the honor needs: 14 are enough, but a
  // line without an out is passed over.
  b.outs = 0;
  b.program_id = a.program_id = 1;
  EXPECT_EQ(pick_program_pitcher({b, a}, 1)->player_id, 1);
  a.outs = 0;
  EXPECT_FALSE(pick_program_pitcher({a, b}, 1));
}

TEST(WeeklyLeaders, UserHittersSortAndTheColdHitterNeedsAThirdLine) {
  std::vector<WeekHitterLine> lines = {hitter(5, 8, 3, 0.449), hitter(2, 4, 9, 1), hitter(1, 4, 9, 1),
                                       hitter(9, 3, 20, 1, 2), hitter(7, 0, 1, 0)};
  // Player 9 belongs to another program and player 7 has no plate appearance, which leaves three.
  std::vector<WeekHitterLine> mine = keep_program_hitters(lines, 1);
  ASSERT_EQ(mine.size(), 3u);
  // Players 1 and 2 are level in score and OPS, so the lower id goes first.
  sort_week_hitters(mine);
  EXPECT_EQ(mine[0].player_id, 1);
  EXPECT_EQ(mine[1].player_id, 2);
  EXPECT_EQ(take_top_hitters(mine).size(), 2u);
  // Looks past the top two and wants an OPS below .450: .449 is cold, .450 isn't, and with only
  // two lines there is nobody to pick.
  EXPECT_EQ(pick_cold_hitter(mine)->player_id, 5);
  mine[2].ops = 0.450;
  EXPECT_FALSE(pick_cold_hitter(mine));
  mine.pop_back();
  EXPECT_FALSE(pick_cold_hitter(mine));
}

TEST(WeeklyLeaders, PitchersWithoutADecisionCountNone) {
  auto db = test::stats_save();
  test::add_player(*db, 10, 1, "P");
  test::add_player(*db, 11, 1, "P");
  const std::int64_t a = test::add_game(*db, 2027, 1, 2);
  const std::int64_t b = test::add_game(*db, 2027, 2, 1);
  test::add_pitching(*db, {.game = a, .player = 10, .program = 1, .outs = 18});
  // With seq 1 this appearance counts as a game but not as a start, so player 11 ends with two
  // games, one start and one each of the W and S decisions.
  test::add_pitching(*db, {.game = a, .player = 11, .program = 1, .seq = 1, .outs = 9, .decision = "S"});
  test::add_pitching(*db, {.game = b, .player = 11, .program = 1, .outs = 21, .decision = "W"});
  const std::vector<WeekPitcherLine> lines = load_week_pitching(*db, 2027, 0, 7, 1);
  ASSERT_EQ(lines.size(), 2u);
  const auto counts = [](const WeekPitcherLine& x) { return std::vector<std::uint32_t>{x.games, x.starts, x.w, x.l, x.sv}; };
  EXPECT_EQ(counts(lines[0]), (std::vector<std::uint32_t>{1, 1, 0, 0, 0}));
  EXPECT_EQ(counts(lines[1]), (std::vector<std::uint32_t>{2, 1, 1, 0, 1}));
}

}  // namespace
}  // namespace hm::app
