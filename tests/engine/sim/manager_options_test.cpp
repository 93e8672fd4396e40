#include "engine/sim/staff/manager_options.hpp"

#include <gtest/gtest.h>

#include "engine/sim/game_ops.hpp"
#include "engine/sim/staff/matchup_odds.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

using test::SimScene;

TEST(MatchupSummary, WorkedOdds) {
  // An average batter against an average pitcher, opposite hands, on the road:
  // the reach share worked out by hand from the zone and ball-type tables.
  PaMix average;
  average.k = 0.2206 * 0.95;
  average.bb = 0.1078 * 1.03;
  average.hbp = 0.024;
  average.hr = 0.0222 * 1.07;
  average.hit = 1.02;
  average.ground = average.air = 1;
  const PaOdds odds = matchup_summary(average);
  EXPECT_NEAR(odds.reach, 0.3958639651425119, 1e-12);
  EXPECT_NEAR(odds.k, 0.20957, 1e-12);
  EXPECT_NEAR(odds.hr, 0.023754, 1e-12);
  EXPECT_EQ(pa_probabilities(test::make_hitter(1, Position::SS, 50, Hand::L),
                             test::make_pitcher(2, Position::SP), 0, false)
                .k,
            average.k);

  // Weights past 1 leave the in-play share at 0.05 and the rest in proportion.
  PaMix heavy{0.7, 0.3, 0.1, 0.1, 1.0, 1.0, 0, 0, 0, 0.8, 1.25};
  const PaOdds h = matchup_summary(heavy);
  EXPECT_NEAR(h.reach, 0.4151006554882523, 1e-12);
  EXPECT_NEAR(h.k, 0.7 / 1.25, 1e-12);
  EXPECT_NEAR(h.hr, 0.1 / 1.25, 1e-12);
}

TEST(AverageLineupOdds, MeanOverTheHittersWithTheRestFatigue) {
  const Hitter strong = test::make_hitter(1, Position::C, 70);
  const Hitter weak = test::make_hitter(2, Position::SS, 30, Hand::S);
  Pitcher tired = test::make_pitcher(3, Position::SP, 55);
  tired.readiness.percent = 60;  // 6 points of fatigue
  const Hitter both[] = {strong, weak};
  const PaOdds a = matchup_summary(pa_probabilities(strong, tired, 6, true));
  const PaOdds b = matchup_summary(pa_probabilities(weak, tired, 6, true));
  const PaOdds mean = average_lineup_odds(both, tired, true);
  EXPECT_DOUBLE_EQ(mean.reach, (a.reach + b.reach) / 2);
  EXPECT_DOUBLE_EQ(mean.k, (a.k + b.k) / 2);
  EXPECT_DOUBLE_EQ(mean.hr, (a.hr + b.hr) / 2);
  EXPECT_EQ(average_lineup_odds({}, tired, true), PaOdds{});
}

// A scene paused before a plate appearance with the user on `user`'s side.
void pause_for(SimScene& s, std::uint8_t user, bool first = true) {
  s.game.user_side = user;
  s.game.stop = Stop{};
  s.game.first_pa_pending = first;
}

TEST(ManagerOptions, OddsFollowTheSideTheUserIsOn) {
  SimScene s;
  pause_for(s, kAway);  // the away side bats in the top of the 1st
  ManagerOptions o = manager_options(s.game);
  EXPECT_TRUE(o.paused);
  const Hitter& leadoff = s.away.lineup[0].hitter;
  EXPECT_EQ(o.odds, matchup_summary(pa_probabilities(leadoff, s.home.starter, 0, false)));
  ASSERT_EQ(o.bench_odds.size(), 4u);
  EXPECT_EQ(o.bench_odds[2].id, 111);
  EXPECT_TRUE(o.pen_odds.empty());
  EXPECT_EQ(o.calls, std::vector<PlayCall>{PlayCall::normal});

  SimScene f;
  f.home.bullpen[3].readiness.percent = 80;
  f.reset();
  f.game.sides[kHome].bullpen_used[0] = 1;
  pause_for(f, kHome);
  o = manager_options(f.game);
  EXPECT_TRUE(o.bench_odds.empty());
  ASSERT_EQ(o.pen_odds.size(), 6u);  // the closer has pitched
  EXPECT_EQ(o.pen_odds[0].id, 215);
  EXPECT_EQ(o.pen_odds[2].odds, matchup_summary(pa_probabilities(f.away.lineup[0].hitter,
                                                                 f.home.bullpen[3], 3, false)));
  EXPECT_EQ(o.calls, (std::vector<PlayCall>{PlayCall::normal, PlayCall::walk}));
  EXPECT_EQ(o.sides[kHome].bullpen, (std::vector<std::int64_t>{215, 216, 217, 218, 219, 220}));
}

TEST(ManagerOptions, SideStateShowsWhoIsLeftAndThePitcherOnTheMound) {
  SimScene s;
  substitute_player(s.game, kAway, 0, 1, Position::C, Entered::pinch_hitter);
  GamePitchingLine& starter = s.game.sides[kHome].pitching[0];
  starter.budget = 100;
  starter.pitches = 90;  // 10 past budget - 20: 5 points
  pause_for(s, kAway);
  const ManagerOptions o = manager_options(s.game);
  const SideState& away = o.sides[kAway];
  EXPECT_EQ(away.lineup[0], (std::pair<std::int64_t, Position>{110, Position::C}));
  EXPECT_EQ(away.bench, (std::vector<std::int64_t>{109, 111, 112}));
  ASSERT_EQ(away.batting.size(), 10u);
  EXPECT_EQ(away.batting[1].player, 110);  // behind the man he replaced
  EXPECT_EQ(o.sides[kHome].pitcher, (PitcherNow{213, 90, 100, 5.0}));
}

TEST(StaffAdvice, WhatTheStaffWouldDo) {
  {  // a tired starter: the reliever the staff would bring in
    SimScene s;
    s.game.sides[kHome].pitching[0].budget = 80;
    s.game.sides[kHome].pitching[0].pitches = 80;
    pause_for(s, kHome, false);
    // Long relief: slot 3 on, equal budgets to the later arm.
    EXPECT_EQ(staff_advice(s.game), Action::pitcher(220));
  }
  {  // a one-run lead in the 8th and a far better glove on the bench
    SimScene s;
    s.home.bench[2].ratings[HitterRating::of_glove] = 75;
    s.reset();
    s.game.inning = 8;
    s.game.sides[kHome].runs = 1;
    pause_for(s, kHome, true);
    EXPECT_EQ(staff_advice(s.game), Action::defense(211, 206));
    s.game.first_pa_pending = false;  // only between innings
    EXPECT_EQ(staff_advice(s.game), std::nullopt);
  }
  {  // trailing by one in the 7th with a better bat on the bench
    SimScene s;
    s.away.bench[3].ratings = {75, 75, 75, 75, 50, 50, 50, 50};
    s.reset();
    s.at(7, kAway);
    s.game.sides[kHome].runs = 1;
    s.game.batting().next_slot = 8;  // the DH
    pause_for(s, kAway);
    EXPECT_EQ(staff_advice(s.game), Action::pinch_hit(112));
  }
  {  // none out, a runner on first, a weak bat: bunt
    SimScene s;
    s.away.lineup[1].hitter.ratings.fill(45);
    s.reset();
    s.game.bases[0] = s.runner(0);
    s.game.batting().next_slot = 1;
    pause_for(s, kAway, false);
    EXPECT_EQ(staff_advice(s.game), Action::make_call(PlayCall::bunt));
    s.game.outs = 1;
    EXPECT_EQ(staff_advice(s.game), std::nullopt);
  }
}

}  // namespace
}  // namespace hm::engine
