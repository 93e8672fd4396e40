/*
 * Checks that a live game can be rebuilt from its seed, stage, id, sides and the manager's
 * actions. The actions are applied in order; once they run out, pause stops at the next decision,
 * half lets the staff decide until the next half-inning, and end lets them finish the game. The
 * outcome is either a ReplayedGame or the message of a refused action, and game_of unwraps the
 * game for the tests.
 */
#include "engine/sim/replay.hpp"

#include <gtest/gtest.h>

#include "engine/sim/game.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

constexpr std::uint64_t kSeed = 0x5eed2027;
constexpr std::int64_t kGameId = 41;

const std::array<Side, 2>& sides() {
  static const std::array<Side, 2> s = {test::average_side(100, 52, 48),
                                        test::average_side(200, 48, 52)};
  return s;
}

ReplayResult replay(std::vector<Action> actions, PlayUntil until, std::uint8_t user = kHome,
                    std::string_view stage = "regular") {
  return replay_live_game(kSeed, stage, kGameId, sides(), user, std::move(actions), until);
}

// A refusal is recorded with its text first, because std::get then throws without it. ADD_FAILURE
// fits here since the fatal ASSERT macros need a void function.
const ReplayedGame& game_of(const ReplayResult& r) {
  if (const auto* error = std::get_if<std::string>(&r)) ADD_FAILURE() << *error;
  return std::get<ReplayedGame>(r);
}

TEST(ReplayLiveGame, StaffToTheEndPlaysTheDayRunnersGame) {
  for (std::uint8_t user : {kAway, kHome}) {
    SCOPED_TRACE(int{user});
    const ReplayResult r = replay({}, PlayUntil::end, user);
    const ReplayedGame& g = game_of(r);
    ASSERT_TRUE(g.result);
    // This is the generator for the same game id, so equality holds only if the replay draws its
    // random numbers just as simulate_game does, whichever side the user manages.
    Rng rng(seed_hash(kSeed, tags::game_sim, kGameId));
    EXPECT_EQ(*g.result, simulate_game(sides()[kAway], sides()[kHome], true, rng));
    // One "staff" per decision point: at least one per plate appearance.
    std::uint32_t pa = 0;
    for (const auto* lines : {&g.result->away_batting, &g.result->home_batting}) {
      for (const GameBattingLine& l : *lines) pa += l.pa;
    }
    EXPECT_GE(g.actions.size(), pa);
    for (const Action& a : g.actions) EXPECT_EQ(a.kind, ActionKind::staff);
    EXPECT_FALSE(g.options.paused);
    EXPECT_FALSE(g.options.odds);
    EXPECT_TRUE(g.options.bench_odds.empty());
    EXPECT_TRUE(g.options.pen_odds.empty());
    EXPECT_TRUE(g.options.calls.empty());
    EXPECT_FALSE(g.options.advice);
  }
}

TEST(ReplayLiveGame, SameInputsGiveTheSameGameAndEveryPrefixStopsOnTheWay) {
  const ReplayedGame full = game_of(replay({}, PlayUntil::end));
  // The list already answers every decision, so even pause finds nowhere to stop and the game ends
  // the same way.
  EXPECT_EQ(game_of(replay(full.actions, PlayUntil::pause)), full);
  for (std::size_t n : {0u, 1u, 17u, 40u}) {
    SCOPED_TRACE(n);
    const std::vector<Action> prefix(full.actions.begin(), full.actions.begin() + n);
    const ReplayResult once = replay(prefix, PlayUntil::pause);
    const ReplayedGame& g = game_of(once);
    EXPECT_EQ(once, replay(prefix, PlayUntil::pause));
    EXPECT_TRUE(g.options.paused);
    EXPECT_FALSE(g.result);
    EXPECT_EQ(g.actions, prefix);
    // std::equal reads as many elements from the second range as the first one holds, so this
    // check keeps it inside the full game's plays.
    ASSERT_LE(g.options.plays.size(), full.options.plays.size());
    EXPECT_TRUE(
        std::equal(g.options.plays.begin(), g.options.plays.end(), full.options.plays.begin()));
  }
  const ReplayedGame& start = game_of(replay({}, PlayUntil::pause));
  EXPECT_TRUE(start.options.plays.empty());
  EXPECT_EQ(start.options.inning, 1);
  EXPECT_TRUE(start.options.top);
}

TEST(ReplayLiveGame, HalfStopsAtTheFirstDecisionOfTheNextHalfInning) {
  const ReplayedGame full = game_of(replay({}, PlayUntil::end));
  // The first prefix that pauses in the top of the 5th with someone out.
  std::size_t n = 0;
  // Each step replays its prefix from the start of the game. Asking for an out puts the pause
  // inside the half-inning, so half has to play out the rest of the top.
  for (; n < full.actions.size(); ++n) {
    const std::vector<Action> prefix(full.actions.begin(), full.actions.begin() + n);
    const ManagerOptions o = game_of(replay(prefix, PlayUntil::pause)).options;
    if (o.inning == 5 && o.top && o.outs > 0) break;
  }
  ASSERT_LT(n, full.actions.size());
  const std::vector<Action> prefix(full.actions.begin(), full.actions.begin() + n);
  const ReplayedGame g = game_of(replay(prefix, PlayUntil::half));
  EXPECT_TRUE(g.options.paused);
  EXPECT_EQ(g.options.inning, 5);
  EXPECT_FALSE(g.options.top);
  EXPECT_EQ(g.options.outs, 0);
  ASSERT_FALSE(g.options.plays.empty());
  // The last play still belongs to the top, so the replay stopped before anything happened in the
  // bottom.
  EXPECT_TRUE(g.options.plays.back().top);
  EXPECT_EQ(g.options.plays.back().inning, 5);
  // The appended actions are the staff's, the same ones a full staff game has.
  ASSERT_GT(g.actions.size(), n);
  EXPECT_TRUE(std::equal(g.actions.begin(), g.actions.end(), full.actions.begin()));
}

TEST(ReplayLiveGame, ActionsAfterTheEndAreRefused) {
  std::vector<Action> actions = game_of(replay({}, PlayUntil::end)).actions;
  actions.push_back(Action::staff());
  EXPECT_EQ(replay(actions, PlayUntil::pause), ReplayResult{"the game is over"});
  EXPECT_EQ(replay(actions, PlayUntil::end), ReplayResult{"the game is over"});
}

TEST(ReplayLiveGame, RefusedActionAnswersItsMessage) {
  struct Case {
    std::uint8_t user;
    std::vector<Action> actions;
    const char* message;
  };
  // The game opens with the away side batting and the home side in the field, which is why the
  // first two actions are refused. In the third case the first call for 214 is accepted and only
  // his return is refused.
  const Case cases[] = {
      {kAway, {Action::pitcher(214)}, "your team is batting"},
      {kHome, {Action::pinch_hit(209)}, "your team is in the field"},
      {kHome,
       {Action::pitcher(214), Action::staff(), Action::pitcher(214)},
       "he's already pitched today"},
      {kAway, {Action::make_call(PlayCall::steal)}, "nobody can steal: the next base is taken"},
      {kHome, {Action::defense(209, 208)}, "the DH doesn't field; pinch hit for him instead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(replay(c.actions, PlayUntil::end, c.user), ReplayResult{c.message});
  }
}

TEST(ReplayLiveGame, UserSideMustBeAwayOrHome) {
  // A bad side throws, while a refused action comes back as a message. There are two sides, so 2
  // names neither.
  EXPECT_THROW(replay({}, PlayUntil::pause, 2), InternalError);
}

// Lopsided sides so that the 10-run rule comes up within a few games.
TEST(ReplayLiveGame, OnlyRegularSeasonGamesEndByTheRunRule) {
  const std::array<Side, 2> lopsided = {test::average_side(100, 70, 70),
                                        test::average_side(200, 30, 30)};
  int early = 0;
  for (std::int64_t id = 1; id <= 30; ++id) {
    for (std::string_view stage : {"regular", "regional"}) {
      const ReplayResult r =
          replay_live_game(kSeed, stage, id, lopsided, kHome, {}, PlayUntil::end);
      const GameResult& result = *game_of(r).result;
      if (stage != "regular") {
        // The away side bats first in every inning, so its line score has nine entries even when
        // the home side leads and skips the bottom of the 9th.
        EXPECT_GE(result.away_line_score.size(), 9u);
      } else if (result.away_line_score.size() < 9) {
        ++early;
      }
    }
  }
  EXPECT_GT(early, 0);
}

}  // namespace
}  // namespace hm::engine
