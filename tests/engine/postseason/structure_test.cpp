/*
 * Checks who enters each postseason step and who meets whom, comparing whole id lists with results
 * worked out by hand. The order inside a list is asserted too, since it carries the seeding. Where
 * the input comes from places(n), an expected id reads directly as a seed. The tests share no
 * state and go from stages and tournament sizes to field selection, conference pods and national
 * pairings. Conference pods and the CWS must throw InternalError when given too few teams.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/panic.hpp"
#include "engine/postseason/field_selection.hpp"
#include "engine/postseason/national_stage.hpp"
#include "engine/postseason/pairings.hpp"
#include "engine/postseason/tournament_size.hpp"

namespace hm::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Ids = std::vector<std::int64_t>;

// Programs 1..n, so a value is its place.
Ids places(std::int64_t n) {
  Ids ids(static_cast<std::size_t>(n));
  std::iota(ids.begin(), ids.end(), 1);
  return ids;
}

TEST(NationalStages, PerFieldSize) {
  using S = NationalStage;
  // Stages come back in playing order. A super round appears only for 64 and 16: the 8 regional
  // winners of a 32 field go straight to the CWS.
  EXPECT_THAT(national_stages(64), ElementsAre(S::regional, S::super, S::cws));
  EXPECT_THAT(national_stages(32), ElementsAre(S::regional, S::cws));
  EXPECT_THAT(national_stages(16), ElementsAre(S::super, S::cws));
  EXPECT_THAT(national_stages(8), ElementsAre(S::cws));
  // A size outside 64, 32, 16 and 8 still gets a stage list, the CWS alone.
  EXPECT_THAT(national_stages(48), ElementsAre(S::cws));
  EXPECT_EQ(national_stage_text(S::super), "super");
}

TEST(TournamentSize, FromRuleAndMembers) {
  using R = ConferenceTournaments;
  using T = TournamentSize;
  struct Case {
    R rule;
    std::size_t members;
    T size;
  };
  // The standard rule changes at 4 and at 10 members, so 3, 4, 9 and 10 sit on both sides of each
  // step. With four_team, 14 members still give four places, where standard would give eight.
  const Case cases[] = {{R::standard, 3, T::none},   {R::standard, 4, T::four},
                        {R::standard, 9, T::four},   {R::standard, 10, T::eight},
                        {R::standard, 16, T::eight}, {R::four_team, 14, T::four},
                        {R::four_team, 3, T::none},  {R::none, 12, T::none}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    EXPECT_EQ(tournament_size(c.rule, c.members), c.size);
  }
  EXPECT_EQ(tournament_places(T::eight), 8u);
}

// RPI falls with the id: program 1 is the best.
RpiMap descending_rpi(std::int64_t n) {
  RpiMap rpi;
  // Steps of 0.01 keep the values distinct, from 0.99 for program 1 down to about 0 for program
  // 100.
  for (std::int64_t id = 1; id <= n; ++id) rpi[id] = 1.0 - 0.01 * static_cast<double>(id);
  return rpi;
}

TEST(TournamentField, ChampionsThatFitThenTheBestByRpi) {
  const RpiMap rpi = descending_rpi(100);
  // 20 champions, field 16: the 16 best champions, nobody at large.
  Ids champions;
  // Pushed worst first (100, 98, ... 62), so the selection has to reorder them and cannot just
  // take the first 16.
  for (std::int64_t id = 100; id > 60; id -= 2) champions.push_back(id);
  Ids expected;
  for (std::int64_t id = 62; id <= 92; id += 2) expected.push_back(id);
  EXPECT_EQ(select_tournament_field(champions, rpi, 16), expected);

  // A champion that would make it anyway is in once; the next at large fills in.
  EXPECT_EQ(select_tournament_field(Ids{3, 90}, rpi, 4), (Ids{1, 2, 3, 90}));
  // No automatic bids: the top of the map.
  EXPECT_EQ(select_tournament_field(Ids{}, rpi, 8), places(8));
  // An empty map leaves only the qualifiers.
  EXPECT_EQ(select_tournament_field(Ids{7, 5}, RpiMap{}, 8), (Ids{5, 7}));
}

TEST(TournamentField, EqualRpiPutsTheLowerIdFirstAndMissingCountsZero) {
  // Covers a tie (4 and 9), a clear leader (6) and a stored zero (2), which must rank like a
  // missing entry.
  const RpiMap rpi = {{9, 0.5}, {4, 0.5}, {6, 0.7}, {2, 0.0}};
  EXPECT_EQ(select_tournament_field(Ids{}, rpi, 3), (Ids{6, 4, 9}));
  // 8 has no RPI: it ranks as 0, level with 2, and 2 has the lower id.
  EXPECT_EQ(select_tournament_field(Ids{8}, rpi, 5), (Ids{6, 4, 9, 2, 8}));
  EXPECT_TRUE(before_in_field_order(rpi, 6, 4));
  EXPECT_TRUE(before_in_field_order(rpi, 4, 9));
  // 9 leads on RPI, 0.5 against a missing value, although 8 is the lower id.
  EXPECT_TRUE(before_in_field_order(rpi, 9, 8));
}

TEST(ConferencePods, SeedsFromTheStanding) {
  // Ids start at 11 so that a pod returning places instead of member ids would fail.
  const Ids m = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};  // A..J
  EXPECT_TRUE(conference_tournament_pods(TournamentSize::none, m).empty());
  EXPECT_THAT(conference_tournament_pods(TournamentSize::four, m),
              ElementsAre(Ids{11, 12, 13, 14}));
  // Places 1, 4, 5, 8 form one pod and 2, 3, 6, 7 the other, which keeps the top two apart until
  // the pod winners meet.
  EXPECT_THAT(conference_tournament_pods(TournamentSize::eight, m),
              ElementsAre(Ids{11, 14, 15, 18}, Ids{12, 13, 16, 17}));
  EXPECT_THAT([] { conference_tournament_pods(TournamentSize::eight, places(7)); },
              ThrowsMessage<InternalError>(HasSubstr("eight members")));
  EXPECT_THAT([] { conference_tournament_pods(TournamentSize::four, places(3)); },
              ThrowsMessage<InternalError>(HasSubstr("four members")));
}

TEST(Pairings, RegionalsMirrorThePlaces) {
  const auto of64 = pairings(NationalStage::regional, places(64));
  // Fatal on a wrong size, because the indexing below would otherwise run past the end.
  ASSERT_EQ(of64.size(), 16u);
  // With 16 regionals, regional k takes places k, 33-k, 32+k and 65-k; k = 5 gives 5, 28, 37, 60.
  EXPECT_EQ(of64[0].seeds, (Ids{1, 32, 33, 64}));
  EXPECT_EQ(of64[1].seeds, (Ids{2, 31, 34, 63}));
  EXPECT_EQ(of64[4].seeds, (Ids{5, 28, 37, 60}));
  EXPECT_EQ(of64[15].seeds, (Ids{16, 17, 48, 49}));
  for (const BracketPlan& p : of64) EXPECT_EQ(p.format, BracketFormat::double_elim);

  const auto of32 = pairings(NationalStage::regional, places(32));
  ASSERT_EQ(of32.size(), 8u);
  // The same mirroring with 8 regionals: k, 17-k, 16+k, 33-k.
  EXPECT_EQ(of32[0].seeds, (Ids{1, 16, 17, 32}));
  EXPECT_EQ(of32[7].seeds, (Ids{8, 9, 24, 25}));
}

TEST(Pairings, SupersPairOppositeEnds) {
  const auto supers = pairings(NationalStage::super, places(16));
  ASSERT_EQ(supers.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(supers[k].format, BracketFormat::series);
    // The two places add up to 17: k = 2 pairs 3 with 14.
    EXPECT_EQ(supers[k].seeds,
              (Ids{static_cast<std::int64_t>(k + 1), static_cast<std::int64_t>(16 - k)}));
  }
}

TEST(Pairings, CwsSplitsEightIntoTwoBrackets) {
  const auto cws = pairings(NationalStage::cws, places(8));
  ASSERT_EQ(cws.size(), 2u);
  // Compares the whole plan, format included, with the same split as the eight-team conference
  // pods.
  EXPECT_EQ(cws[0], (BracketPlan{BracketFormat::double_elim, {1, 4, 5, 8}}));
  EXPECT_EQ(cws[1], (BracketPlan{BracketFormat::double_elim, {2, 3, 6, 7}}));
  // A larger field plays only its first eight.
  EXPECT_EQ(pairings(NationalStage::cws, places(12))[1].seeds, (Ids{2, 3, 6, 7}));
  EXPECT_THAT([] { pairings(NationalStage::cws, places(7)); },
              ThrowsMessage<InternalError>(HasSubstr("eight programs")));
}

}  // namespace
}  // namespace hm::engine
