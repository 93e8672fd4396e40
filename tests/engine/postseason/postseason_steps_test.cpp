/*
 * Checks the rules that lead from finished conference brackets to the national final.
 * conference_champion and conference_finals_due settle the conferences, build_national_field picks
 * the programs, next_national_step names the next stage, and national_stage_plans seeds its
 * brackets. Each function works from the list of bracket states passed to it, so the tests
 * describe a moment of the postseason by listing brackets with or without a champion.
 */
#include "engine/postseason/postseason_steps.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/panic.hpp"
#include "engine/postseason/national_stage_plans.hpp"

namespace hm::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Ids = std::vector<std::int64_t>;
using CK = ConferenceChampion::Kind;
using NK = NationalStep::Kind;

// The last digit of the number is the role: 71 and 72 are the pods of conference 7, and 70 is its
// final.
BracketState conf(std::int64_t number, std::optional<std::int64_t> champion = std::nullopt) {
  return {BracketStage::conference, number, champion};
}
BracketState national(BracketStage stage, std::int64_t number,
                      std::optional<std::int64_t> champion = std::nullopt) {
  return {stage, number, champion};
}

TEST(ConferenceChampion, FromStandingTournamentOrFinal) {
  const ConferenceStanding c7 = {7, {71, 72, 73, 74, 75}};
  struct Case {
    const char* what;
    std::vector<BracketState> brackets;
    ConferenceChampion expected;
  };
  // Bracket 81 belongs to conference 8 and must not count for conference 7. A lone bracket 71 is
  // the whole tournament, but once 72 exists a pod winner is not yet champion.
  const Case cases[] = {
      {"no tournament: the standing leader", {conf(81, 83)}, {CK::decided, 71}},
      {"four-team bracket decided", {conf(71, 74)}, {CK::decided, 74}},
      {"four-team bracket open", {conf(71)}, {CK::pending, 0}},
      {"pods without a final yet", {conf(71, 72), conf(72, 73)}, {CK::pending, 0}},
      {"pods and an open final", {conf(71, 72), conf(72, 73), conf(70)}, {CK::pending, 0}},
      {"the final decides", {conf(71, 72), conf(72, 73), conf(70, 73)}, {CK::decided, 73}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(conference_champion(c7, c.brackets), c.expected);
  }
  // A conference without members has nobody to lead it.
  EXPECT_EQ(conference_champion({9, {}}, {}).kind, CK::none);
}

TEST(ConferenceFinals, DueWhenBothPodsAreDecided) {
  const std::vector<BracketState> brackets = {
      conf(31, 301),
      conf(32, 305),  // both pods decided: final due
      conf(41, 401),
      conf(42),       // second pod open
      conf(51, 501),  // a single four-team bracket
      conf(61, 601),
      conf(62, 602),
      conf(60),  // final already exists
      national(BracketStage::regional, 1, 999),
  };
  // Conference 3 gets final number 30, with the winner of pod 31 as first seed and the winner of
  // pod 32 as second.
  EXPECT_THAT(conference_finals_due(brackets),
              ElementsAre(ConferenceFinalPlan{30, {BracketFormat::single, {301, 305}}}));
}

TEST(NationalField, WaitsForEveryChampionThenSelects) {
  const std::vector<ConferenceStanding> conferences = {{1, {11, 12, 13}}, {2, {21, 22, 23, 24}}};
  const RpiMap rpi = {{11, 0.4}, {12, 0.6}, {13, 0.5}, {21, 0.3}, {22, 0.7}, {23, 0.2}, {24, 0.1}};
  // Conference 2 plays a four-team bracket; conference 1 has none.
  EXPECT_EQ(build_national_field(conferences, std::vector{conf(21)}, rpi, true, 3), std::nullopt);
  // The field also waits when automatic bids are off.
  EXPECT_EQ(build_national_field(conferences, std::vector{conf(21)}, rpi, false, 3), std::nullopt);
  const std::vector<BracketState> decided = {conf(21, 24)};
  // Automatic bids: 11 (leader of 1) and 24 (tournament champion), then 22.
  EXPECT_EQ(build_national_field(conferences, decided, rpi, true, 3), (Ids{22, 11, 24}));
  // Without automatic bids the best three by RPI enter: 0.7, 0.6 and 0.5.
  EXPECT_EQ(build_national_field(conferences, decided, rpi, false, 3), (Ids{22, 12, 13}));
}

TEST(NationalStep, WalksTheStagesOfEachFieldSize) {
  using S = BracketStage;
  // Field 64 in the middle: regionals done, supers running.
  std::vector<BracketState> b;
  EXPECT_EQ(next_national_step(64, b).kind, NK::build_field);
  EXPECT_EQ(next_national_step(64, b).stage, NationalStage::regional);
  EXPECT_EQ(next_national_step(16, b).stage, NationalStage::super);
  b.push_back(conf(11, 1));  // conference brackets do not start the national tournament
  EXPECT_EQ(next_national_step(8, b).kind, NK::build_field);

  // Added from 3 down to 1, so the expected order 101 to 104 shows that champions are read by
  // bracket number and not by list position.
  for (std::int64_t n = 3; n >= 1; --n) b.push_back(national(S::regional, n, 100 + n));
  b.push_back(national(S::regional, 4));
  EXPECT_EQ(next_national_step(32, b).kind, NK::nothing);
  // With the last regional decided, the field size picks what follows: 32 goes straight to the cws
  // stage, while 64 plays supers first.
  b.back().champion_id = 104;
  EXPECT_EQ(next_national_step(32, b),
            (NationalStep{NK::open_stage, NationalStage::cws, {101, 102, 103, 104}}));
  EXPECT_EQ(next_national_step(64, b),
            (NationalStep{NK::open_stage, NationalStage::super, {101, 102, 103, 104}}));
  b.push_back(national(S::cws, 1, 101));
  b.push_back(national(S::cws, 2, 103));
  EXPECT_EQ(next_national_step(32, b), (NationalStep{NK::final, NationalStage::cws, {101, 103}}));
  // Once the final exists there is no further step, even before it has a champion.
  b.push_back(national(S::final, 1));
  EXPECT_EQ(next_national_step(32, b).kind, NK::nothing);
}

TEST(NationalStep, StageNotNumberedOneToNStops) {
  // Two brackets must carry the numbers 1 and 2. The gap at 2 throws, although both are decided.
  const std::vector<BracketState> b = {national(BracketStage::super, 1, 5),
                                       national(BracketStage::super, 3, 6)};
  EXPECT_THAT([&] { next_national_step(16, b); },
              ThrowsMessage<InternalError>(HasSubstr("not numbered 1 to 2")));
}

TEST(NationalStagePlans, HostingStandardMovesSeedTwoUpInRegionalsAndSupersOnly) {
  const Ids eight = {1, 2, 3, 4, 5, 6, 7, 8};
  // Nobody but 8 and 4 may host.
  auto may_host = [](std::int64_t p) { return p == 8 || p == 4; };
  const auto regionals = national_stage_plans(NationalStage::regional, eight, true, may_host);
  // Regional 1 holds places 1, 4, 5 and 8. Program 8 may host too, but it is the fourth seed and
  // is not moved up.
  EXPECT_EQ(regionals[0].seeds, (Ids{4, 1, 5, 8}));  // seed 1 fails, seed 2 hosts
  EXPECT_EQ(regionals[1].seeds, (Ids{2, 3, 6, 7}));  // neither may host

  const auto supers = national_stage_plans(NationalStage::super, eight, true, may_host);
  // In a super, 8 is the second seed, so here it does take the home place from 1.
  EXPECT_EQ(supers[0].seeds, (Ids{8, 1}));
  EXPECT_EQ(supers[3].seeds, (Ids{4, 5}));
  // With the flag off, may_host has no effect and the plain seeding stands.
  EXPECT_EQ(national_stage_plans(NationalStage::super, eight, false, may_host)[0].seeds,
            (Ids{1, 8}));
  // The cws stage keeps its seeding even with the flag on.
  EXPECT_EQ(national_stage_plans(NationalStage::cws, eight, true, may_host)[0].seeds,
            (Ids{1, 4, 5, 8}));
}

}  // namespace
}  // namespace hm::engine
