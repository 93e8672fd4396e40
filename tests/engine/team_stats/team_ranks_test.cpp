#include "engine/team_stats/team_ranks.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hm::engine {
namespace {

std::size_t column_index(std::string_view key) {
  const auto& columns = team_stat_columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].key == key) return i;
  }
  ADD_FAILURE() << "no column " << key;
  return 0;
}

TEST(TeamStatColumns, ValuesOfOneSeasonWorkedByHand) {
  // 10 games, 300 AB, 81 H (15 2B, 2 3B, 9 HR), 30 BB, 5 HBP, 4 SF, 12 SB, 50 R;
  // 270 outs (90 IP), 80 H, 40 R, 36 ER, 27 BB, 90 SO, 9 HR allowed; 270 PO, 100 A, 10 E.
  const TeamTotals t{.games = 10, .ab = 300, .h = 81, .doubles = 15, .triples = 2, .hr = 9,
                     .bb = 30, .hbp = 5, .sf = 4, .sb = 12, .r = 50, .po = 270, .a = 100, .e = 10,
                     .outs = 270, .h_allowed = 80, .r_allowed = 40, .er = 36, .bb_allowed = 27,
                     .so = 90, .hr_allowed = 9};
  const struct {
    std::string_view key;
    double value;
  } cases[] = {
      {"rpg", 5.0},          {"avg", 0.27},        {"obp", 116.0 / 339},
      {"slg", 127.0 / 300},  {"hr", 9},            {"sb", 12},
      {"era", 3.6},          {"ra", 4.0},          {"whip", 107.0 / 90},
      {"k9", 9.0},           {"bb9", 2.7},         {"hr9", 0.9},
      {"fpct", 370.0 / 380}, {"e", 10},
  };
  ASSERT_EQ(std::size(cases), kTeamStatColumns);
  for (std::size_t i = 0; i < kTeamStatColumns; ++i) {
    SCOPED_TRACE(cases[i].key);
    EXPECT_EQ(team_stat_columns()[i].key, cases[i].key);  // table order
    EXPECT_DOUBLE_EQ(team_stat_columns()[i].value(t), cases[i].value);
  }
  // Every quotient without a denominator is 0.
  for (const TeamStatColumn& c : team_stat_columns()) EXPECT_EQ(c.value(TeamTotals{}), 0) << c.key;
}

TEST(TeamRanks, EqualValuesShareARankAndTheNextSkips) {
  // Programs 1-3 allow 2 earned runs in 27 outs, 4 allows 5; 5 has errors 1, the others 3.
  auto team = [](std::int64_t id, double er, double e) {
    return TeamEntry{id, id <= 2 ? 1 : 2,
                     TeamTotals{.games = 1, .ab = 30, .h = 8, .hr = double(id), .e = e, .outs = 27, .er = er}};
  };
  const std::vector<TeamEntry> teams = {team(4, 5, 3), team(2, 2, 3), team(1, 2, 3), team(3, 2, 1),
                                        team(5, 9, 3)};
  const std::size_t era = column_index("era"), e = column_index("e"), hr = column_index("hr");
  for (std::int64_t id : {1, 2, 3}) EXPECT_EQ(rank_team(teams, id)[era].national, 1u);
  EXPECT_EQ(rank_team(teams, 4)[era].national, 4u);
  EXPECT_EQ(rank_team(teams, 4)[era].conference, 2u);  // behind 3 in conference 2
  EXPECT_EQ(rank_team(teams, 4)[era].conference_teams, 3u);
  // Fewest errors first, most home runs first.
  EXPECT_EQ(rank_team(teams, 3)[e].national, 1u);
  EXPECT_EQ(rank_team(teams, 1)[e].national, 2u);
  EXPECT_EQ(rank_team(teams, 5)[hr].national, 1u);
  EXPECT_EQ(rank_team(teams, 1)[hr].national, 5u);
}

TEST(TeamRanks, LeagueIsTheMeanOfTeamValues) {
  // .250 and .500 average .375; the summed 25 for 80 would be .3125.
  const std::vector<TeamEntry> teams = {
      {1, 1, TeamTotals{.games = 1, .ab = 60, .h = 15, .outs = 27}},
      {2, 1, TeamTotals{.games = 1, .ab = 20, .h = 10, .outs = 27}},
  };
  const TeamRank avg = rank_team(teams, 1)[column_index("avg")];
  EXPECT_DOUBLE_EQ(avg.league, 0.375);
  EXPECT_DOUBLE_EQ(avg.value, 0.25);
  EXPECT_EQ(avg.teams, 2u);
}

TEST(TeamRanks, ATeamWithoutOutsIsUnrankedInThePerOutColumns) {
  const std::vector<TeamEntry> teams = {
      {1, 1, TeamTotals{.games = 2, .ab = 60, .h = 15, .r = 4}},  // no outs pitched
      {2, 1, TeamTotals{.games = 2, .ab = 60, .h = 12, .outs = 54, .er = 4, .bb_allowed = 2, .so = 10}},
      {3, 1, TeamTotals{.games = 2, .ab = 60, .h = 12, .outs = 54, .er = 8, .bb_allowed = 2, .so = 12}},
  };
  const std::vector<TeamRank> none = rank_team(teams, 1);
  ASSERT_EQ(none.size(), kTeamStatColumns);
  for (const TeamStatColumn& c : team_stat_columns()) {
    SCOPED_TRACE(c.key);
    const TeamRank& r = none[column_index(c.key)];
    if (c.per_out) {
      EXPECT_FALSE(r.national.has_value());
      EXPECT_FALSE(r.conference.has_value());
      EXPECT_EQ(r.teams, 2u);
    } else {
      EXPECT_TRUE(r.national.has_value());
      EXPECT_EQ(r.teams, 3u);
    }
  }
  // Nor does it push the pitching teams down or into the league mean.
  const TeamRank era = rank_team(teams, 2)[column_index("era")];
  EXPECT_EQ(era.national, 1u);
  EXPECT_DOUBLE_EQ(era.league, 3.0);
  EXPECT_EQ(rank_team(teams, 3)[column_index("k9")].national, 1u);
  EXPECT_EQ(rank_team(teams, 1)[column_index("ra")].national, 1u);  // 0 allowed per game is real
}

TEST(TeamRanks, NothingForAProgramThatHasNotPlayed) {
  const std::vector<TeamEntry> teams = {{1, 1, TeamTotals{.games = 1, .ab = 30}},
                                        {2, 1, TeamTotals{.outs = 27}}};
  EXPECT_TRUE(rank_team(teams, 2).empty());
  EXPECT_TRUE(rank_team(teams, 9).empty());
  // The pitching-only program is not among the ranked teams either.
  EXPECT_EQ(rank_team(teams, 1)[column_index("avg")].teams, 1u);
}

}  // namespace
}  // namespace hm::engine
