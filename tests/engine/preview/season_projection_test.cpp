#include "engine/preview/season_projection.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/preview/win_chance.hpp"
#include "engine/rng.hpp"

namespace hm::engine {
namespace {

using R = ProjectedResult;

// Teams numbered from 0 with program ids 10, 20, ...; conferences as given.
std::vector<ProjectionTeam> teams_in(const std::vector<std::int64_t>& conferences,
                                     double rating = 50.0) {
  std::vector<ProjectionTeam> out;
  for (std::size_t i = 0; i < conferences.size(); ++i) {
    out.push_back({static_cast<std::int64_t>(10 * (i + 1)), conferences[i], rating});
  }
  return out;
}

ProjectionRules rules(std::uint64_t field, ConferenceTournaments conf = ConferenceTournaments::none,
                      bool automatic_bids = true) {
  return {conf, automatic_bids, field};
}

std::vector<SeasonProjection> project(const std::vector<ProjectionTeam>& teams,
                                      const std::vector<ProjectionGame>& games,
                                      const ProjectionRules& r, std::uint64_t seed = 1) {
  Rng rng(seed);
  return project_season(teams, games, r, rng);
}

double total(const std::vector<SeasonProjection>& p, double SeasonProjection::*field) {
  double sum = 0.0;
  for (const SeasonProjection& s : p) sum += s.*field;
  return sum;
}

TEST(WinModel, EqualRatingsFavourTheHomeSide) {
  EXPECT_NEAR(home_win_chance_by_rating(50.0, 50.0), 0.5372, 5e-5);
  // Ten points better at home: x = 2.26 + 0.149.
  EXPECT_NEAR(home_win_chance_by_rating(60.0, 50.0), 1.0 / (1.0 + std::exp(-2.409)), 1e-12);
  EXPECT_NEAR(home_win_chance_by_rating(50.0, 60.0), 1.0 / (1.0 + std::exp(2.111)), 1e-12);
}

TEST(SeasonProjection, DecidedSeasonRepeatsItsRecordAndTakesNoDraw) {
  // Conference 1: teams 0-2 beat each other in a circle; team 3 alone in conference 2.
  const auto teams = teams_in({1, 1, 1, 2});
  const std::vector<ProjectionGame> games = {
      {0, 1, R::home_won, true},  {1, 2, R::home_won, true}, {2, 0, R::home_won, true},
      {3, 0, R::home_won, false}, {3, 1, R::away_won, false},
  };
  Rng rng(99);
  const Rng before = rng;
  const auto p = project_season(teams, games, rules(64), rng);
  EXPECT_EQ(rng.state, before.state);  // nothing simulated, no tournament, field never full

  ASSERT_EQ(p.size(), 4u);
  const double wins[] = {1, 2, 1, 1};
  const double losses[] = {2, 1, 1, 1};
  const double conf_wins[] = {1, 1, 1, 0};
  // All three are 1-1 in conference play and share the title; then the overall record
  // orders them: team 1 (2-1), team 2 (1-1), team 0 (1-2).
  const double place[] = {3, 1, 2, 1};
  for (std::size_t t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(p[t].wins, wins[t]);
    EXPECT_EQ(p[t].losses, losses[t]);
    EXPECT_EQ(p[t].conf_wins, conf_wins[t]);
    EXPECT_EQ(p[t].conf_losses, conf_wins[t]);
    EXPECT_EQ(p[t].conf_place, place[t]);
    EXPECT_EQ(p[t].conf_title, 1.0);
    ASSERT_EQ(p[t].win_counts.size(), 4u);  // the largest games count is 3
    for (std::size_t w = 0; w < 4; ++w) EXPECT_EQ(p[t].win_counts[w], w == wins[t] ? 1.0 : 0.0);
    EXPECT_EQ(p[t].field, 0.0);
    EXPECT_EQ(p[t].champion, 0.0);
  }
}

TEST(SeasonProjection, TiesOnBothPercentagesGoToTheHigherProjectedRpi) {
  // Teams 0 and 1 share conference 1 without conference games, both 1-1. Team 1 played
  // the better opponents (C = 2 went 2-1 beside its loss, D = 3 is 2-0), team 0 beat the
  // winless E = 4: team 1's RPI is higher, so it is first despite the higher id.
  const auto teams = teams_in({1, 1, 2, 2, 2});
  const std::vector<ProjectionGame> games = {
      {1, 2, R::home_won, false}, {3, 1, R::home_won, false}, {0, 4, R::home_won, false},
      {3, 0, R::home_won, false}, {2, 4, R::home_won, false}, {4, 2, R::away_won, false},
  };
  const auto p = project(teams, games, rules(64));
  EXPECT_EQ(p[1].conf_place, 1.0);
  EXPECT_EQ(p[0].conf_place, 2.0);
  EXPECT_EQ(p[0].conf_title, 1.0);  // no conference games: everybody level at 0
  EXPECT_EQ(p[1].conf_title, 1.0);
}

TEST(SeasonProjection, SimulatedGamesFollowTheWinModel) {
  const auto teams = teams_in({1, 1});
  const std::vector<ProjectionGame> games = {{0, 1, R::simulate, true}};
  Rng rng(5);
  Rng expected = rng;
  const auto p = project_season(teams, games, rules(64), rng);
  for (std::uint32_t i = 0; i < kProjectedSeasons; ++i) expected.uniform();
  EXPECT_EQ(rng.state, expected.state);  // one draw per season, nothing else

  // About 0.537 at home with equal ratings; three standard deviations around it.
  EXPECT_NEAR(p[0].wins, 0.5372, 0.048);
  EXPECT_EQ(p[0].wins + p[1].wins, 1.0);
  EXPECT_EQ(p[0].win_counts[1], p[0].wins);
  EXPECT_EQ(p[0].conf_title + p[1].conf_title, 1.0);
  EXPECT_EQ(p[0].conf_place + p[1].conf_place, 3.0);
}

TEST(SeasonProjection, TheSameInputsGiveTheSameNumbers) {
  const auto teams = teams_in({1, 1, 1, 1, 2, 2, 2, 2});
  std::vector<ProjectionGame> games;
  for (std::size_t h = 0; h < 8; ++h) {
    for (std::size_t a = 0; a < 8; ++a) {
      if (h != a) games.push_back({h, a, R::simulate, (h < 4) == (a < 4)});
    }
  }
  const auto a = project(teams, games, rules(8, ConferenceTournaments::standard), 3);
  EXPECT_EQ(a, project(teams, games, rules(8, ConferenceTournaments::standard), 3));
  EXPECT_NE(a, project(teams, games, rules(8, ConferenceTournaments::standard), 4));
  EXPECT_NEAR(total(a, &SeasonProjection::champion), 1.0, 1e-12);
  EXPECT_NEAR(total(a, &SeasonProjection::conf_tournament), 2.0, 1e-12);
}

// Every number of a projection folded into one value, bit for bit.
std::uint64_t digest(const std::vector<SeasonProjection>& p) {
  std::uint64_t h = 1469598103934665603ULL;
  const auto add = [&h](double x) {
    h ^= std::bit_cast<std::uint64_t>(x);
    h *= 1099511628211ULL;
  };
  for (const SeasonProjection& s : p) {
    for (double x : {s.wins, s.losses, s.conf_wins, s.conf_losses, s.conf_place, s.conf_title,
                     s.conf_tournament, s.field, s.national_seed, s.super_regional, s.cws,
                     s.champion}) {
      add(x);
    }
    for (double x : s.win_counts) add(x);
  }
  return h;
}

TEST(SeasonProjection, DecidedGamesAmongTheOnesToSimulateGiveTheNumbersTheyAlwaysGave) {
  // Twelve teams of varied strength in three conferences, two rounds of everyone against
  // everyone; every third game is decided, so most teams have results listed after games
  // still to play. The value was taken from the projection before its per-season work was
  // cut down to the games left to play.
  std::vector<ProjectionTeam> teams;
  for (std::size_t i = 0; i < 12; ++i) {
    teams.push_back({static_cast<std::int64_t>(10 * (i + 1)), static_cast<std::int64_t>(i % 3),
                     40.0 + 1.5 * static_cast<double>((i * 7) % 12)});
  }
  std::vector<ProjectionGame> games;
  for (std::size_t round = 0; round < 2; ++round) {
    for (std::size_t h = 0; h < 12; ++h) {
      for (std::size_t a = 0; a < 12; ++a) {
        if (h == a) continue;
        const std::size_t n = games.size();
        const R result = n % 3 != 1 ? R::simulate : (n % 2 == 0 ? R::home_won : R::away_won);
        games.push_back({h, a, result, h % 3 == a % 3});
      }
    }
  }
  const auto p = project(teams, games, rules(8, ConferenceTournaments::standard), 7);
  EXPECT_EQ(digest(p), 0x5dc850ccde8aef99ULL) << std::hex << digest(p);
}

TEST(SeasonProjection, EmptyLeague) {
  EXPECT_TRUE(project({}, {}, rules(64)).empty());
  const auto p = project(teams_in({1}), {}, rules(64));
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].win_counts, std::vector<double>{1.0});
  EXPECT_EQ(p[0].conf_place, 1.0);
}

}  // namespace
}  // namespace hm::engine
