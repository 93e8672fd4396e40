#include "engine/sim/staff/defensive_swap.hpp"
#include "engine/sim/staff/pitching_changes.hpp"

#include <gtest/gtest.h>

#include "engine/sim/game_ops.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

using test::SimScene;

// Scenes stay in the top of an inning: the home side fields.
void set_line(SimScene& s, std::uint32_t pitches, std::uint32_t budget, std::uint32_t runs,
              std::uint32_t outs) {
  GamePitchingLine& cur = s.game.fielding().current_pitcher();
  cur.pitches = pitches;
  cur.budget = budget;
  cur.r = runs;
  cur.outs = outs;
}

void score(SimScene& s, std::uint32_t home, std::uint32_t away) {
  s.game.sides[kHome].runs = home;
  s.game.sides[kAway].runs = away;
}

TEST(ShouldPullPitcher, Starter) {
  struct Case {
    std::uint8_t inning;
    std::uint32_t home, away;
    std::uint32_t pitches, budget, runs;
    bool first;
    bool pulled;
  };
  const Case cases[] = {
      {5, 0, 7, 40, 100, 7, false, true},   // seven runs
      {5, 0, 5, 50, 100, 5, false, true},   // five runs, half his budget
      {5, 0, 5, 49, 100, 5, false, false},  //
      {5, 0, 0, 100, 100, 0, false, true},  // at his budget
      {5, 0, 0, 90, 100, 0, false, false},  // mid-inning
      {5, 0, 0, 90, 100, 0, true, true},    // between innings: within 10
      {9, 0, 0, 79, 100, 1, true, false},   // tied 9th, cruising
      {9, 0, 0, 79, 100, 2, true, true},    // tied 9th, two runs: closer
      {9, 0, 0, 81, 100, 0, true, true},    // tied 9th, within 20
      {9, 0, 0, 81, 100, 0, false, false},  // mid-inning no change
      {9, 4, 0, 81, 100, 0, true, false},   // four-run lead: no save spot
      {9, 0, 1, 81, 100, 0, true, false},   // trailing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.inning} << " " << c.pitches << "/" << c.budget << " r"
                                    << c.runs << (c.first ? " first" : ""));
    SimScene s;
    s.game.inning = c.inning;
    score(s, c.home, c.away);
    set_line(s, c.pitches, c.budget, c.runs, 0);
    EXPECT_EQ(should_pull_pitcher(s.game, c.first).has_value(), c.pulled);
  }
}

TEST(ShouldPullPitcher, Reliever) {
  struct Case {
    std::uint8_t inning;
    std::uint32_t home, away;
    std::uint32_t runs, outs;
    bool first;
    bool pulled;
  };
  const Case cases[] = {
      {4, 0, 0, 4, 0, false, true},   // four runs
      {4, 0, 0, 3, 6, false, false},  // six outs, mid-inning
      {4, 0, 0, 0, 6, true, true},    // six outs, between innings
      {7, 1, 0, 0, 6, true, false},   // late and close: stays at six outs
      {7, 8, 0, 0, 6, true, true},    // late, not close
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.inning} << " r" << c.runs << " o" << c.outs);
    SimScene s;
    s.game.inning = c.inning;
    score(s, c.home, c.away);
    bring_in_reliever(s.game, kHome, 1);
    set_line(s, 10, 40, c.runs, c.outs);
    EXPECT_EQ(should_pull_pitcher(s.game, c.first).has_value(), c.pulled);
  }
}

TEST(ShouldPullPitcher, LateCloseEarlierSlotAndNobodyLeft) {
  SimScene s;
  s.game.inning = 7;
  score(s, 1, 0);
  bring_in_reliever(s.game, kHome, 4);
  set_line(s, 10, 40, 0, 3);
  EXPECT_EQ(should_pull_pitcher(s.game, true), std::optional<std::size_t>{1});  // setup man
  for (std::size_t i = 0; i < s.home.bullpen.size(); ++i) s.game.sides[kHome].bullpen_used[i] = 1;
  set_line(s, 500, 40, 9, 0);
  EXPECT_EQ(should_pull_pitcher(s.game, false), std::nullopt);
}

TEST(BestAvailableReliever, BySituation) {
  struct Case {
    std::uint8_t inning;
    std::uint32_t home, away;
    std::size_t slot;
  };
  const Case cases[] = {
      {9, 1, 0, 0},  // the closer in the 9th
      {7, 1, 0, 1},  // the setup man in the 7th
      {8, 0, 2, 1},  //
      {6, 0, 0, 2},  // the 6th: slot 2 or later
      {6, 6, 0, 6},  // six-run game: the last arm
      {7, 0, 6, 6},  //
      {7, 4, 0, 2},  // four-run game: few pitches among slots 2 to 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.inning} << " " << c.home << "-" << c.away);
    SimScene s;
    s.game.inning = c.inning;
    score(s, c.home, c.away);
    EXPECT_EQ(best_available_reliever(s.game, kHome), std::optional<std::size_t>{c.slot});
  }
}

TEST(BestAvailableReliever, FewestPitchesAndLongRelief) {
  SimScene s;
  s.home.bullpen[3].readiness.pitches_7_days = 0;
  for (std::size_t i : {2u, 4u}) s.home.bullpen[i].readiness.pitches_7_days = 30;
  s.home.bullpen[5].ratings[PitcherRating::stamina] = 70;
  s.home.bullpen[1].ratings[PitcherRating::stamina] = 80;
  s.reset();
  s.game.inning = 7;
  score(s, 4, 0);
  EXPECT_EQ(best_available_reliever(s.game, kHome), std::optional<std::size_t>{3});
  s.game.inning = 3;  // long relief: slot 3 on, the biggest budget
  EXPECT_EQ(best_available_reliever(s.game, kHome), std::optional<std::size_t>{5});
}

TEST(BestAvailableReliever, MostRestedWhenNobodyIsAvailable) {
  SimScene s;
  for (Pitcher& p : s.home.bullpen) {
    p.readiness.relief_available = false;
    p.readiness.percent = 60;
  }
  s.home.bullpen[4].readiness.percent = 70;
  s.reset();
  s.game.inning = 9;
  EXPECT_EQ(best_available_reliever(s.game, kHome), std::optional<std::size_t>{4});
  s.home.bullpen[4].readiness.percent = 60;
  s.reset();
  // All equal: the later candidate on an exact tie.
  EXPECT_EQ(best_available_reliever(s.game, kHome), std::optional<std::size_t>{6});
}

TEST(LateDefensiveSwap, OnlyLateWithASmallLead) {
  SimScene s;
  s.home.bench[2].ratings[HitterRating::of_glove] = 65;  // CF glove: gain 6.92 * 15 / 10.69
  s.home.bench[1].ratings[HitterRating::if_glove] = 66;  // SS: gain 5.7 * 16 / 10.75
  s.reset();
  struct Case {
    std::uint8_t inning;
    std::uint32_t home, away;
    std::uint32_t swaps;
    bool swapped;
  };
  const Case cases[] = {{8, 1, 0, 0, true},  {7, 1, 0, 0, false}, {9, 3, 0, 1, true},
                        {9, 4, 0, 0, false}, {9, 0, 0, 0, false}, {9, 2, 0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.inning} << " " << c.home << "-" << c.away);
    s.game.inning = c.inning;
    score(s, c.home, c.away);
    s.game.sides[kHome].late_defense_swaps = c.swaps;
    EXPECT_EQ(late_defensive_swap(s.game, kHome).has_value(), c.swapped);
  }
  s.game.inning = 8;
  score(s, 1, 0);
  s.game.sides[kHome].late_defense_swaps = 0;
  // The shortstop's glove at first (66 - 2 against 50) gains the most.
  EXPECT_EQ(late_defensive_swap(s.game, kHome), (std::pair<std::uint8_t, std::size_t>{1, 1}));
}

TEST(LateDefensiveSwap, GainBelowEightDoesNotQualify) {
  // The bench centre fielder in CF gains 6.92 * (glove - 50) / 10.69.
  const std::pair<double, bool> cases[] = {{62.35, false}, {62.36, true}};
  for (const auto& [glove, swapped] : cases) {
    SCOPED_TRACE(glove);
    SimScene s;
    s.home.bench[2].ratings[HitterRating::of_glove] = glove;
    s.reset();
    s.game.inning = 8;
    score(s, 1, 0);
    const auto swap = late_defensive_swap(s.game, kHome);
    EXPECT_EQ(swap.has_value(), swapped);
    if (swap) {
      EXPECT_EQ(*swap, (std::pair<std::uint8_t, std::size_t>{6, 2}));
    }
  }
}

}  // namespace
}  // namespace hm::engine
