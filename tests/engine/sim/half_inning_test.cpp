/*
 * Checks the steps of a half inning one at a time and then the loop that strings them together:
 * wild pitches, framing, steals, manager changes, staff tactics and stopping points. Each test
 * builds a SimScene, puts its game in the wanted state, calls one engine function and reads the
 * plays, lines and substitutions it left behind. Where chance matters, the generator is seeded so
 * that its first draws land on the wanted side of a threshold. Edits to s.home or s.away are
 * followed by reset(), and game state is set after that.
 */
#include "engine/sim/half_inning.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/sim/game_ops.hpp"
#include "engine/sim/plate_appearance.hpp"
#include "engine/sim/pre_pitch.hpp"
#include "engine/sim/staff_tactics.hpp"
#include "engine/sim/user_actions.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

using test::seed_where;
using test::SimScene;

// The lambda tests the first draw of a fresh generator, so the game's own first draw is also under
// 0.01 and the pitch gets away.
TEST(WildPitch, BasesLoadedScoresFromThirdWithoutRbiAndNoSteal) {
  SimScene s;
  // Average pitcher and catcher: p = 0.01.
  s.rng = Rng(seed_where([](Rng r) { return r.uniform() < 0.01; }));
  s.game.bases = {s.runner(0), s.runner(1), s.runner(2)};
  s.game.bases_before = s.game.bases;
  // Slots 0 to 2 are on base, so slot 3 is up. The play must name him even though his plate
  // appearance has not been played.
  s.game.batting().next_slot = 3;
  ASSERT_TRUE(try_wild_pitch(s.game));
  EXPECT_EQ(s.game.batting().runs, 1u);
  // Bit 0 is first base, so 6 (binary 110) means second and third are occupied and first is empty.
  EXPECT_EQ(s.game.bases_mask(), 6);
  const Play& play = s.game.plays.back();
  EXPECT_EQ(play.event, PlayEvent::wild_pitch);
  EXPECT_EQ(play.pitches, 0);
  EXPECT_EQ(play.batter, s.game.batting().fielders[3].hitter.id);
  ASSERT_EQ(play.moves.size(), 3u);  // runners only, from third first
  EXPECT_EQ(play.moves[0].from, 3);
  EXPECT_EQ(play.moves[0].to, 4);
  EXPECT_EQ(play.moves[2].from, 1);
  EXPECT_EQ(play.moves[2].to, 2);
  for (const GameBattingLine& l : s.game.batting().lines) EXPECT_EQ(l.rbi, 0u);
  // The catcher gets the expected count less the actual one: (0.01 - 1) * 0.285 = -0.28215 for the
  // wild pitch that happened.
  EXPECT_DOUBLE_EQ(s.game.fielding().fielder_line(Position::C)->rng, (0.01 - 1) * 0.285);
}

TEST(Framing, OnlyAGoodGloveAtCatcherFrames) {
  struct Case {
    double c_glove;
    Position listed;
    double framed;  // frm after one plate appearance
  };
  const double k = 0.2206 * 1.1;  // average righties: same-handed
  const double bb = 0.1078 * 0.92;
  // A glove c steps above average scales strikeouts up and walks down, and each change has its own
  // run weight. For c = 1 both terms are negative, about -0.0011 and -0.0006, so the catcher's
  // credit is -v(1), about +0.0017.
  const auto v = [&](double c) {
    return (k * std::exp(0.012 * c) - k) * -0.377 + (bb * std::exp(-0.012 * c) - bb) * 0.472;
  };
  // The last two cases reach the same step by different routes: (60 - 50) / 10 = 1 for a listed
  // catcher, and (68 - 8 - 50) / 10 = 1 for a listed shortstop, who loses 8 points behind the
  // plate.
  const Case cases[] = {{50, Position::C, 0}, {60, Position::C, -v(1)}, {68, Position::SS, -v(1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c_glove);
    SimScene s;
    s.home.lineup[0].hitter.ratings[HitterRating::c_glove] = c.c_glove;
    s.home.lineup[0].hitter.listed = c.listed;
    s.home.lineup[0].hitter.bats = Hand::R;
    s.reset();
    regular_plate_appearance(s.game, 0);  // away's catcher bats right vs a righty
    EXPECT_DOUBLE_EQ(s.game.fielding().fielder_line(Position::C)->frm, c.framed);
  }
}

// legal_calls lists what the user's side may order now, and check_call gives the reason for a
// refusal or nullopt. The test walks one scene through base states, so each expectation depends on
// the runners added before it.
TEST(Calls, LegalCallsAndTheirRefusals) {
  SimScene s;
  s.game.user_side = kAway;  // batting in the top
  EXPECT_EQ(legal_calls(s.game), (std::vector<PlayCall>{PlayCall::normal}));
  EXPECT_EQ(check_call(s.game, PlayCall::normal), std::nullopt);
  EXPECT_EQ(check_call(s.game, PlayCall::walk), "only the team in the field can walk him");
  EXPECT_EQ(check_call(s.game, PlayCall::bunt),
            "no bunt: it takes a runner on first or second, third open, and fewer than two outs");
  EXPECT_EQ(check_call(s.game, PlayCall::steal), "nobody can steal: the next base is taken");
  s.game.bases[0] = s.runner(0);
  EXPECT_EQ(legal_calls(s.game),
            (std::vector<PlayCall>{PlayCall::normal, PlayCall::bunt, PlayCall::steal}));
  s.game.bases[1] = s.runner(1);  // first and second: both still on
  EXPECT_EQ(legal_calls(s.game).size(), 3u);
  // With the bases loaded, third is no longer open for a bunt and no runner has a free base ahead,
  // so both calls drop out together.
  s.game.bases[2] = s.runner(2);
  EXPECT_EQ(legal_calls(s.game), (std::vector<PlayCall>{PlayCall::normal}));
  // The same bases seen from the field: the walk is still allowed with the bases loaded, though it
  // would force in a run.
  s.game.user_side = kHome;
  EXPECT_EQ(legal_calls(s.game), (std::vector<PlayCall>{PlayCall::normal, PlayCall::walk}));
  // With no user side there is nobody to make a call, so even the normal one is missing.
  s.game.user_side.reset();
  EXPECT_TRUE(legal_calls(s.game).empty());
}

// Several cases break a rule while the rest of the action is valid, which pins down what is
// checked first. Away's pitcher(114) names a real bullpen arm, yet the refusal is about batting.
// Base 3 is past the last index, 2, and gets the same answer as an empty base.
TEST(Actions, RefusalsInCheckOrder) {
  struct Case {
    std::uint8_t user;
    Action action;
    const char* message;
  };
  // Top of the first: away (0) bats, home (1) fields. Away ids 100-108
  // lineup, 109-112 bench, 113 starter, 114-120 bullpen; home from 200.
  const Case cases[] = {
      {kAway, Action::pitcher(114), "your team is batting"},
      {kHome, Action::pitcher(999), "he isn't in the bullpen"},
      {kAway, Action::pinch_hit(109), ""},
      {kAway, Action::pinch_hit(109), "he's already been in the game"},
      {kHome, Action::pinch_hit(209), "your team is in the field"},
      {kAway, Action::pinch_hit(100), "he isn't on the bench"},
      {kAway, Action::pinch_run(3, 110), "nobody's on that base"},
      {kAway, Action::pinch_run(1, 110), "nobody's on that base"},
      {kAway, Action::defense(110, 101), "your team is batting"},
      {kHome, Action::defense(209, 999), "he isn't in the game"},
      {kHome, Action::defense(209, 208), "the DH doesn't field; pinch hit for him instead"},
      {kHome, Action::defense(100, 201), "he isn't on the bench"},
      {kHome, Action::switch_positions(201, 201), "pick two different fielders"},
      {kHome, Action::switch_positions(201, 999), "he isn't in the game"},
      {kHome, Action::switch_positions(208, 201), "the DH doesn't field"},
      {kAway, Action::switch_positions(101, 102), "your team is batting"},
  };
  // One scene serves all the cases, so their order matters: the accepted pinch hit by 109 is what
  // makes the next case fail and what takes 100 out of the game.
  SimScene s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    s.game.user_side = c.user;
    const std::optional<std::string> refusal = apply_change(s.game, c.action);
    if (*c.message == '\0') {
      EXPECT_EQ(refusal, std::nullopt);
    } else {
      EXPECT_EQ(refusal, c.message);
    }
  }
  s.game.user_side = kHome;
  // Once he has come in, a second call for him gets its own message, not the one for a man who was
  // never in the bullpen.
  EXPECT_EQ(apply_change(s.game, Action::pitcher(214)), std::nullopt);
  EXPECT_EQ(apply_change(s.game, Action::pitcher(214)), "he's already pitched today");
}

// A runner carries the pitcher who put him on and whether he is earned. Both must survive a
// pitching change and a pinch runner, since score_run charges the run from them.
TEST(Actions, PinchRunnerForAnErrorRunnerScoresUnearnedForTheFirstPitcher) {
  SimScene s;
  s.game.user_side = kAway;
  s.game.bases[0] = s.runner(2, false);  // reached on an error off the starter
  bring_in_reliever(s.game, kHome, 3);
  ASSERT_EQ(apply_change(s.game, Action::pinch_run(0, 111)), std::nullopt);
  EXPECT_EQ(s.game.bases[0]->line, 9u);
  EXPECT_EQ(s.game.bases[0]->pitcher, 0u);
  EXPECT_FALSE(s.game.bases[0]->earned);
  EXPECT_EQ(s.game.batting().lines[9].entered, Entered::pinch_runner);
  EXPECT_EQ(s.game.batting().lines[9].position, Position::B2);
  EXPECT_EQ(s.game.subs.back().kind, SubstitutionKind::pinch_runner);
  EXPECT_EQ(s.game.subs.back().player_out, 102);
  // The replaced runner's line is gone from his slot.
  s.game.bases[1] = Runner{2, 0, 50, true};
  EXPECT_EQ(apply_change(s.game, Action::pinch_run(1, 112)), "that runner has left the game");

  score_run(s.game, *s.game.bases[0], true, 3);
  const GamePitchingLine& starter = s.game.fielding().pitching[0];
  EXPECT_EQ(starter.r, 1u);
  EXPECT_EQ(starter.er, 0u);
  EXPECT_EQ(s.game.fielding().pitching[1].r, 0u);
  EXPECT_EQ(s.game.batting().lines[9].r, 1u);
}

// A switch changes where the two men stand and refreshes the cached catcher values, while the
// batting line keeps the position it had.
TEST(Actions, SwitchMovesFieldersButNotTheirLines) {
  SimScene s;
  s.home.lineup[3].hitter.ratings[HitterRating::c_glove] = 70;  // the shortstop
  s.home.lineup[3].hitter.ratings[HitterRating::arm] = 60;
  s.reset();
  s.game.user_side = kHome;
  ASSERT_EQ(apply_change(s.game, Action::switch_positions(203, 200)), std::nullopt);
  const SimSide& home = s.game.sides[kHome];
  EXPECT_EQ(home.fielders[3].position, Position::C);
  EXPECT_EQ(home.fielders[0].position, Position::SS);
  EXPECT_EQ(home.lines[3].position, Position::SS);
  // The new catcher is listed at shortstop, so his glove of 70 loses 8 points and gives 1.2. His
  // arm of 60 takes no such cut: (60 - 50) / 10 = 1.0.
  EXPECT_DOUBLE_EQ(home.catcher_glove, (70 - 8 - 50) / 10.0);
  EXPECT_DOUBLE_EQ(home.catcher_arm, 1.0);
  EXPECT_EQ(s.game.subs.back().kind, SubstitutionKind::switch_positions);
  EXPECT_EQ(s.game.subs.back().position, Position::C);
  EXPECT_EQ(home.fielder_at(Position::C)->hitter.id, 203);
}

// The lead runner comes first in the moves and is also the man named as the play's batter, here
// 101 from second base.
TEST(Steals, DoubleStealIsOnePlayWithTwoMoves) {
  SimScene s;
  s.rng = Rng(seed_where([](Rng r) { return r.uniform() < 0.67; }));
  s.game.bases[0] = s.runner(0);
  s.game.bases[1] = s.runner(1);
  s.game.bases_before = s.game.bases;
  user_steal(s.game);
  const Play& play = s.game.plays.back();
  EXPECT_EQ(play.event, PlayEvent::stolen_base);
  EXPECT_EQ(play.batter, 101);
  ASSERT_EQ(play.moves.size(), 2u);
  EXPECT_EQ(play.moves[0], (PlayMove{101, 2, 3}));
  EXPECT_EQ(play.moves[1], (PlayMove{100, 1, 2}));
  EXPECT_EQ(s.game.batting().lines[0].sb, 1u);
  EXPECT_EQ(s.game.batting().lines[1].sb, 1u);
  EXPECT_EQ(play.pitches, 0);
}

// The && runs left to right, so the first draw settles whether the runner goes and the second
// whether he is safe. The seed must match that order of draws in staff_steal.
TEST(Steals, StaffCaughtStealingIsAnOut) {
  SimScene s;
  // Average runner: tries below 0.078, is safe below 0.72.
  s.rng = Rng(seed_where([](Rng r) { return r.uniform() < 0.078 && r.uniform() >= 0.72; }));
  s.game.bases[0] = s.runner(5);
  s.game.bases_before = s.game.bases;
  staff_steal(s.game);
  EXPECT_EQ(s.game.plays.back().event, PlayEvent::caught_stealing);
  EXPECT_EQ(s.game.outs, 1);
  EXPECT_EQ(s.game.batting().lines[5].cs, 1u);
  EXPECT_EQ(s.game.fielding().fielder_line(Position::C)->a, 1u);
  EXPECT_EQ(s.game.fielding().fielder_line(Position::SS)->po, 1u);
  // Expected value of the chance to steal: 0.078 * (0.1188 - 0.1582), about -0.0031. The out was
  // worth -0.565 to the offense, so the catcher earns expected less actual, about 0.562.
  const double ev = 0.078 * (0.165 * 0.72 - 0.565 * 0.28);
  EXPECT_DOUBLE_EQ(s.game.fielding().fielder_line(Position::C)->arm, ev + 0.565);
}

// The staff pinch-hits from the 7th on when tied or up to three runs behind, and at most three
// times a game. Each step changes one condition and then restores it or builds on it.
TEST(StaffPinchHitter, LateCloseAndNeverAFourth) {
  SimScene s;
  s.away.bench[2].ratings = {75, 75, 75, 75, 50, 50, 75, 50};  // a CF who can hit
  s.reset();
  s.at(7, kAway);
  s.game.batting().next_slot = 6;  // the centre fielder is due up
  EXPECT_EQ(staff_pinch_hitter(s.game), std::optional<std::size_t>{2});
  s.game.batting().staff_pinch_hits = 3;
  EXPECT_EQ(staff_pinch_hitter(s.game), std::nullopt);
  s.game.batting().staff_pinch_hits = 2;
  s.game.sides[kAway].runs = 1;  // leading
  EXPECT_EQ(staff_pinch_hitter(s.game), std::nullopt);
  s.game.sides[kAway].runs = 0;
  s.game.sides[kHome].runs = 4;  // four behind
  EXPECT_EQ(staff_pinch_hitter(s.game), std::nullopt);
  s.game.sides[kHome].runs = 3;
  EXPECT_EQ(staff_pinch_hitter(s.game), std::optional<std::size_t>{2});
  s.game.inning = 6;
  EXPECT_EQ(staff_pinch_hitter(s.game), std::nullopt);
  s.game.inning = 8;
  s.game.batting().next_slot = 3;  // the shortstop: the bench CF's glove there is 45 - 5
  EXPECT_EQ(staff_pinch_hitter(s.game), std::optional<std::size_t>{2});
  // Only the glove changes here. At 44 he is turned down for the shortstop's place although his
  // bat is as good as before.
  s.away.bench[2].ratings[HitterRating::if_glove] = 44;
  // The reset starts the game over from the edited side, so the inning, score and batter due up
  // must all be set again.
  s.reset();
  s.at(8, kAway);
  s.game.sides[kHome].runs = 1;
  s.game.batting().next_slot = 3;
  EXPECT_EQ(staff_pinch_hitter(s.game), std::nullopt);
}

// The staff is stricter than the legal call: it wants nobody out and a runner on first, while a
// user may bunt with one out or with only second occupied. The bases column is a bit mask, so 3 is
// first and second and 5 is first and third.
TEST(StaffBunt, Table) {
  struct Case {
    std::uint8_t inning;
    int away_runs, home_runs;  // away bats
    std::uint8_t outs, bases;
    double power, others;
    bool bunts;
  };
  const Case cases[] = {
      {6, 0, 0, 0, 1, 54, 60, true},    // late, close, weak power
      {6, 0, 0, 0, 1, 55, 60, false},   // power 55
      {5, 0, 0, 0, 1, 54, 60, false},   // too early for the power rule
      {3, 0, 0, 0, 1, 45, 45, true},    // weak bat, within two
      {3, 3, 0, 0, 1, 45, 45, false},   // three ahead
      {7, 0, 3, 0, 1, 40, 40, false},   // three behind
      {7, 0, 2, 0, 3, 50, 50, true},    // first and second
      {7, 0, 0, 1, 1, 40, 40, false},   // one out
      {7, 0, 0, 0, 5, 40, 40, false},   // third occupied
      {7, 0, 0, 0, 2, 40, 40, false},   // first empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.inning} << " " << c.away_runs << "-" << c.home_runs);
    SimScene s;
    s.game.inning = c.inning;
    s.game.sides[kAway].runs = c.away_runs;
    s.game.sides[kHome].runs = c.home_runs;
    s.game.outs = c.outs;
    for (std::uint8_t base = 0; base < 3; ++base) {
      if (c.bases & (1 << base)) s.game.bases[base] = s.runner(base);
    }
    // All ratings start at one value and power is overwritten afterwards, so the 54 and 55 rows
    // differ in nothing but power.
    Hitter batter = test::make_hitter(1, Position::LF, c.others);
    batter.ratings[HitterRating::power] = c.power;
    EXPECT_EQ(staff_bunts(s.game, batter), c.bunts);
  }
}

// With until set to half, the staff plays for the user up to the end of the half and logs its
// actions. The next call must pause before its first batter without adding one.
TEST(PlayUntil, HalfPlaysOutTheHalfInningAndStopsAtTheNext) {
  SimScene s;
  s.game.sides[kAway].line_score.clear();
  s.game.user_side = kHome;
  s.game.until = PlayUntil::half;
  play_half_inning(s.game);
  EXPECT_FALSE(s.game.stop);
  EXPECT_EQ(s.game.outs, 3);
  EXPECT_EQ(s.game.stop_point, (std::pair<std::uint8_t, std::uint8_t>{1, 0}));
  const std::size_t plate_appearances = s.game.actions.size();
  for (const Action& a : s.game.actions) EXPECT_EQ(a.kind, ActionKind::staff);
  // Each out retires a different man who has come to bat, so three outs need at least three plate
  // appearances.
  EXPECT_GE(plate_appearances, 3u);
  s.game.half = 1;
  play_half_inning(s.game);
  ASSERT_TRUE(s.game.stop);
  EXPECT_TRUE(s.game.stop->paused);
  EXPECT_TRUE(s.game.first_pa_pending);
  EXPECT_EQ(s.game.actions.size(), plate_appearances);
  for (const Play& p : s.game.plays) EXPECT_TRUE(p.top);
}

// No action is queued and until is left alone, so the game waits before the first batter with
// nothing played.
TEST(PlayUntil, PauseStopsAtTheFirstDecision) {
  SimScene s;
  s.game.sides[kAway].line_score.clear();
  s.game.user_side = kAway;
  play_half_inning(s.game);
  ASSERT_TRUE(s.game.stop);
  EXPECT_TRUE(s.game.plays.empty());
  EXPECT_TRUE(s.game.first_pa_pending);
}

TEST(PlayUntil, RefusedActionStopsWithItsMessage) {
  SimScene s;
  s.game.sides[kAway].line_score.clear();
  s.game.user_side = kAway;
  // Queued actions are used in order: the staff plays the first plate appearance, then the walk is
  // refused because the user is batting. The play already made stays on record.
  s.game.actions = {Action::staff(), Action::make_call(PlayCall::walk)};
  play_half_inning(s.game);
  ASSERT_TRUE(s.game.stop);
  // A stop for a refusal is told apart from an ordinary wait by paused being false.
  EXPECT_FALSE(s.game.stop->paused);
  EXPECT_EQ(s.game.stop->message, "only the team in the field can walk him");
  EXPECT_EQ(s.game.plays.size(), 1u);
}

TEST(PlayUntil, OrderedWalkIsIntentional) {
  SimScene s;
  s.game.sides[kAway].line_score.clear();
  s.game.user_side = kHome;
  s.game.actions = {Action::make_call(PlayCall::walk)};
  play_half_inning(s.game);
  const Play& play = s.game.plays.front();
  EXPECT_EQ(play.event, PlayEvent::intentional_walk);
  EXPECT_EQ(play.pitches, 0);
  // Base 0 is the batter himself, so the leadoff man goes from 0 to 1. The walk costs no pitches
  // but still counts as a batter faced.
  EXPECT_EQ(play.moves[0], (PlayMove{100, 0, 1}));
  EXPECT_EQ(s.game.fielding().pitching[0].bb, 1u);
  EXPECT_EQ(s.game.fielding().pitching[0].bf, 1u);
}

}  // namespace
}  // namespace hm::engine
