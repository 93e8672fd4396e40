#include "engine/preview/projected_postseason.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/postseason/field_selection.hpp"

#include "engine/preview/season_projection.hpp"
#include "engine/rng.hpp"

namespace hm::engine {
namespace {

using CT = ConferenceTournaments;

// Teams with program ids 1..n, all in one conference unless given; no games.
std::vector<ProjectionTeam> league(std::size_t n, std::vector<std::int64_t> conferences = {}) {
  std::vector<ProjectionTeam> out;
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back({static_cast<std::int64_t>(i + 1), conferences.empty() ? 1 : conferences[i], 50.0});
  }
  return out;
}

std::vector<SeasonProjection> project(const std::vector<ProjectionTeam>& teams,
                                      const ProjectionRules& rules,
                                      const std::vector<ProjectionGame>& games = {}) {
  Rng rng(11);
  return project_season(teams, games, rules, rng);
}

double sum(const std::vector<SeasonProjection>& p, double SeasonProjection::*field) {
  double s = 0.0;
  for (const SeasonProjection& x : p) s += x.*field;
  return s;
}

TEST(PlayBracket, EveryFormatReachesAChampionWithOneDrawPerGame) {
  // Team 0 is far stronger: it wins every game it plays, at home or away.
  const std::vector<double> ratings = {200.0, 50.0, 50.0, 50.0};
  struct Case {
    BracketFormat format;
    std::vector<std::int64_t> teams;
    int games;
  };
  const Case cases[] = {
      // 1v4 and 2v3, the losers' game and the winners' game, the elimination game, then
      // the unbeaten team wins the final at the first try.
      {BracketFormat::double_elim, {0, 1, 2, 3}, 6},
      {BracketFormat::double_elim, {1, 2, 3, 0}, 6},
      {BracketFormat::series, {1, 0}, 2},
      {BracketFormat::single, {2, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(bracket_format_name(c.format));
    Rng rng(3);
    Rng expected = rng;
    EXPECT_EQ(play_bracket(c.format, c.teams, ratings, rng), 0);
    for (int i = 0; i < c.games; ++i) expected.uniform();
    EXPECT_EQ(rng.state, expected.state);
  }
}

TEST(ProjectedPostseason, ConferenceTournamentKindsByRuleAndSize) {
  struct Case {
    CT rule;
    std::size_t teams;
    std::size_t eligible;  // the places that can win it
  };
  const Case cases[] = {
      {CT::standard, 10, 8}, {CT::standard, 9, 4}, {CT::four_team, 12, 4},
      {CT::standard, 3, 0},  {CT::none, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teams);
    auto teams = league(c.teams);
    // The teams below the eligible places are the strongest: they never play.
    for (std::size_t t = c.eligible; t < c.teams; ++t) teams[t].rating = 90.0;
    const auto p = project(teams, {c.rule, true, 64});
    EXPECT_NEAR(sum(p, &SeasonProjection::conf_tournament), c.eligible ? 1.0 : 0.0, 1e-12);
    for (std::size_t t = c.eligible; t < c.teams; ++t) EXPECT_EQ(p[t].conf_tournament, 0.0);
    for (std::size_t t = 0; t < c.eligible; ++t) EXPECT_GT(p[t].conf_tournament, 0.0);
  }
}

TEST(ProjectedPostseason, NationalRoundsByFieldSize) {
  // No games: every RPI is 0, so the field is the teams in index order.
  struct Case {
    std::uint64_t field;
    double seeds, supers, cws;
  };
  const Case cases[] = {{64, 16, 16, 8}, {32, 8, 0, 8}, {16, 8, 16, 8}, {8, 8, 0, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const auto p = project(league(c.field + 2), {CT::none, false, c.field});
    EXPECT_NEAR(sum(p, &SeasonProjection::field), static_cast<double>(c.field), 1e-9);
    EXPECT_NEAR(sum(p, &SeasonProjection::national_seed), c.seeds, 1e-9);
    EXPECT_NEAR(sum(p, &SeasonProjection::super_regional), c.supers, 1e-9);
    EXPECT_NEAR(sum(p, &SeasonProjection::cws), c.cws, 1e-9);
    EXPECT_NEAR(sum(p, &SeasonProjection::champion), 1.0, 1e-12);
    for (std::size_t t = 0; t < p.size(); ++t) {
      EXPECT_EQ(p[t].field, t < c.field ? 1.0 : 0.0);
      EXPECT_EQ(p[t].national_seed, t < c.seeds ? 1.0 : 0.0);
    }
  }
}

TEST(ProjectedPostseason, FewerTeamsThanTheFieldCountNothing) {
  const auto p = project(league(40), {CT::standard, true, 64});
  for (double SeasonProjection::*f : {&SeasonProjection::field, &SeasonProjection::national_seed,
                                      &SeasonProjection::super_regional, &SeasonProjection::cws,
                                      &SeasonProjection::champion}) {
    EXPECT_EQ(sum(p, f), 0.0);
  }
  EXPECT_NEAR(sum(p, &SeasonProjection::conf_tournament), 1.0, 1e-12);
}

TEST(ProjectedPostseason, AutomaticBidsBringAConferenceLeaderIntoTheField) {
  // Teams 0-7 beat each other in a circle (each 1-1, RPI above 0); team 8 plays nobody and
  // leads its own one-team conference with RPI 0.
  auto teams = league(9, {1, 1, 1, 1, 1, 1, 1, 1, 2});
  std::vector<ProjectionGame> games;
  for (std::size_t t = 0; t < 8; ++t) {
    games.push_back({t, (t + 1) % 8, ProjectedResult::home_won, false});
  }
  const auto with_bids = project(teams, {CT::none, true, 8}, games);
  EXPECT_EQ(with_bids[8].field, 1.0);
  EXPECT_EQ(sum(with_bids, &SeasonProjection::field), 8.0);
  const auto without = project(teams, {CT::none, false, 8}, games);
  EXPECT_EQ(without[8].field, 0.0);
  for (std::size_t t = 0; t < 8; ++t) EXPECT_EQ(without[t].field, 1.0);
}

TEST(ProjectedPostseason, FieldIsTheOneTheTournamentSelectionPicks) {
  // Twelve teams, RPIs with ties so the index decides some places.
  const std::vector<double> rpi = {0.5, 0.7, 0.5, 0.3, 0.7, 0.6, 0.5, 0.2, 0.6, 0.4, 0.5, 0.1};
  std::vector<std::int64_t> ranked;
  RpiMap map;
  for (std::size_t t = 0; t < rpi.size(); ++t) {
    ranked.push_back(static_cast<std::int64_t>(t));
    map[static_cast<std::int64_t>(t)] = rpi[t];
  }
  sort_in_field_order(map, ranked);
  struct Case {
    std::vector<std::int64_t> qualifiers;
    std::uint64_t size;
  };
  const std::vector<Case> cases = {
      {{}, 8},                     // all at large
      {{11, 3, 7}, 8},             // weak qualifiers keep their places
      {{11, 3, 7, 0, 2}, 4},       // more qualifiers than places: the lowest drop out
      {{11, 3, 7, 0}, 4},          // exactly the places
      {{5, 9}, 12},                // every team
      {{5, 9}, 16},                // fewer teams than places
  };
  std::vector<std::uint8_t> in_field(rpi.size());
  std::vector<std::int64_t> field;
  for (const Case& c : cases) {
    select_projected_field(c.qualifiers, ranked, c.size, in_field, field);
    EXPECT_EQ(field, select_tournament_field(c.qualifiers, map, c.size)) << c.size;
    EXPECT_EQ(std::count(in_field.begin(), in_field.end(), 0), static_cast<long>(rpi.size()));
  }
}

}  // namespace
}  // namespace hm::engine
