/*
 * Tests whole simulated games and the rules that end and settle them. The first tests play full
 * games from fixed seeds: one is pinned in detail, and a batch is checked for agreement between
 * plays, line scores and player lines. The later ones skip the play and set runs, outs, entry
 * leads and the deciding lead change by hand, so that finish_game has to award win, loss and save
 * from known facts. The rest covers setup of a side, the order of batting lines, the test after
 * each half inning and the walk-off.
 */
#include "engine/sim/game.hpp"

#include <array>
#include <cstdlib>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/sim/game_ops.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

using test::SimScene;

// The pinned game depends on this value; changing it means working out new expectations there.
constexpr std::uint64_t kSeed = 0x5eed2027;

GameResult play(const Side& away, const Side& home, std::uint64_t game_id, bool run_rule = true) {
  // Each call starts a fresh generator from the seed, the tag and the game id, so a game's result
  // does not depend on which games were played before it.
  Rng rng(seed_hash(kSeed, tags::game_sim, game_id));
  return simulate_game(away, home, run_rule, rng);
}

std::uint32_t sum(const std::vector<std::uint8_t>& runs) {
  // The start value 0u makes the sum run in 32 bits; a start value of the element type would wrap
  // at 256.
  return std::accumulate(runs.begin(), runs.end(), 0u);
}

TEST(SimulateGame, SameSidesAndSeedGiveTheSameGame) {
  const Side away = test::average_side(100, 52, 48);
  const Side home = test::average_side(200, 48, 52);
  EXPECT_EQ(play(away, home, 7), play(away, home, 7));
  // The plays are compared rather than the score, as two different games may well end with the
  // same score.
  EXPECT_NE(play(away, home, 7).plays, play(away, home, 8).plays);
}

// One full game pinned: any change to the model, the draws or their order
// shows up here.
TEST(SimulateGame, GoldenGame) {
  const Side away = test::average_side(100, 52, 48);
  const Side home = test::average_side(200, 48, 52);
  const GameResult r = play(away, home, 1);
  EXPECT_EQ(r.away_line_score, (std::vector<std::uint8_t>{1, 1, 0, 0, 1, 0, 0, 0, 0}));
  // Only eight entries: the home side led after the top of the ninth, so the bottom half was not
  // played.
  EXPECT_EQ(r.home_line_score, (std::vector<std::uint8_t>{3, 0, 2, 1, 1, 0, 0, 2}));
  EXPECT_EQ(r.away_runs, 3u);
  EXPECT_EQ(r.home_runs, 9u);
  EXPECT_EQ(r.away_hits, 10u);
  EXPECT_EQ(r.home_hits, 11u);
  EXPECT_EQ(r.away_errors, 4u);
  EXPECT_EQ(r.home_errors, 3u);
  EXPECT_EQ(r.plays.size(), 90u);
  std::vector<std::pair<std::int64_t, std::optional<Decision>>> decisions;
  // Away pitchers come first, then home, each in order of entry; the expected list follows the
  // same order.
  for (const auto* lines : {&r.away_pitching, &r.home_pitching}) {
    for (const GamePitchingLine& l : *lines) decisions.emplace_back(l.player, l.decision);
  }
  const std::optional<Decision> none;
  // The loss falls on the away starter and the win on the second home pitcher, not on the home
  // starter.
  EXPECT_EQ(decisions, (std::vector<std::pair<std::int64_t, std::optional<Decision>>>{
                           {113, Decision::L}, {120, none}, {119, none}, {116, none}, {117, none},
                           {213, none}, {220, Decision::W}, {216, none}}));
}

// Checks every game of a batch against the end-of-game rules and the box.
void check_game(const GameResult& r, bool run_rule) {
  const std::size_t away_innings = r.away_line_score.size();
  const std::size_t home_innings = r.home_line_score.size();
  // The home side may bat once less than the away side, never more. A failed ASSERT leaves only
  // this function, so the batch carries on with its next game.
  ASSERT_TRUE(home_innings == away_innings || home_innings + 1 == away_innings);
  EXPECT_EQ(sum(r.away_line_score), r.away_runs);
  EXPECT_EQ(sum(r.home_line_score), r.home_runs);
  ASSERT_NE(r.away_runs, r.home_runs);
  // Converted to signed first, because the difference of unsigned counts would wrap when the away
  // side won.
  const int margin = std::abs(static_cast<int>(r.home_runs) - static_cast<int>(r.away_runs));
  // A game of fewer than nine innings is possible only by the run rule, which needs seven innings
  // and a lead of ten.
  if (away_innings < 9) {
    EXPECT_TRUE(run_rule);
    EXPECT_GE(away_innings, 7u);
    EXPECT_GE(margin, 10);
  }
  if (home_innings < away_innings) {
    // No bottom half: the home side already led.
    EXPECT_GT(r.home_runs, r.away_runs);
  }
  if (away_innings > 9) {
    // Extra innings only after a tie through the innings before.
    const std::uint32_t away_before = r.away_runs - r.away_line_score.back();
    // A home side tied before the inning cannot lead after the top half, so it always bats in the
    // last extra inning, and both back() entries belong to that same inning.
    const std::uint32_t home_before = r.home_runs - r.home_line_score.back();
    EXPECT_EQ(away_before, home_before);
  }

  std::uint32_t play_runs = 0;
  for (const Play& p : r.plays) {
    play_runs += p.runs;
    // At most the batter and three runners can move on one play.
    EXPECT_LE(p.moves.size(), 4u);
  }
  EXPECT_EQ(play_runs, r.away_runs + r.home_runs);

  int wins = 0, losses = 0, saves = 0;
  const bool home_won = r.home_runs > r.away_runs;
  for (int side = 0; side < 2; ++side) {
    const auto& pitching = side == 0 ? r.away_pitching : r.home_pitching;
    const auto& batting = side == 0 ? r.away_batting : r.home_batting;
    const bool won = (side == 1) == home_won;
    std::uint32_t r_allowed = 0, er = 0, hits_allowed = 0, runs_scored = 0, hits = 0;
    for (std::size_t i = 0; i < pitching.size(); ++i) {
      const GamePitchingLine& l = pitching[i];
      // Pitching lines are in order of entry, so the starter is the first one and no other.
      EXPECT_EQ(l.started, i == 0);
      r_allowed += l.r;
      er += l.er;
      hits_allowed += l.h;
      if (l.decision == Decision::W) {
        ++wins;
        EXPECT_TRUE(won);
      }
      if (l.decision == Decision::L) {
        ++losses;
        EXPECT_FALSE(won);
      }
      if (l.decision == Decision::S) {
        ++saves;
        EXPECT_TRUE(won);
        // A save can go only to the pitcher who finished the game for the winners.
        EXPECT_EQ(i, pitching.size() - 1);
      }
    }
    for (const GameBattingLine& l : batting) {
      runs_scored += l.r;
      hits += l.h;
      // An inequality, so that a plate appearance which fits none of these counts does not fail
      // the check.
      EXPECT_LE(l.ab + l.bb + l.hbp + l.sf + l.sh, l.pa);
    }
    const std::uint32_t opp_runs = side == 0 ? r.home_runs : r.away_runs;
    const std::uint32_t own_runs = side == 0 ? r.away_runs : r.home_runs;
    // Every run is charged to exactly one pitcher of the other side, so the pitchers' totals must
    // equal the opponent's score.
    EXPECT_EQ(r_allowed, opp_runs);
    EXPECT_LE(er, r_allowed);
    EXPECT_EQ(runs_scored, own_runs);
    EXPECT_EQ(hits, side == 0 ? r.away_hits : r.home_hits);
    EXPECT_EQ(hits_allowed, side == 0 ? r.home_hits : r.away_hits);
  }
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(losses, 1);
  EXPECT_LE(saves, 1);
}

TEST(SimulateGame, BatchKeepsTheGameEndRulesAndTheBox) {
  const Side strong = test::average_side(100, 62, 60);
  const Side weak = test::average_side(200, 40, 40);
  int run_rule_endings = 0;
  int extra_innings = 0;
  for (std::uint64_t id = 1; id <= 150; ++id) {
    for (bool run_rule : {true, false}) {
      SCOPED_TRACE(testing::Message() << id << (run_rule ? " regular" : " postseason"));
      // The strong side is away for odd ids and at home for even ones, so lopsided games end both
      // with and without a bottom half.
      const GameResult r = (id % 2) ? play(strong, weak, id, run_rule) : play(weak, strong, id, run_rule);
      check_game(r, run_rule);
      if (r.away_line_score.size() < 9) ++run_rule_endings;
      if (r.away_line_score.size() > 9) ++extra_innings;
      if (!run_rule) {
        EXPECT_GE(r.away_line_score.size(), 9u);
      }
    }
  }
  // Shows that the batch really contained both kinds of ending; without them the matching branches
  // of check_game would never have run.
  EXPECT_GT(run_rule_endings, 0);
  EXPECT_GT(extra_innings, 0);
}

// A crafted finish: pitching lines and the lead change set by hand.
struct Finish {
  SimScene s;
  // The home runs come first, so Finish(5, 2) is a home win and Finish(2, 3) a home loss.
  Finish(std::uint32_t home_runs, std::uint32_t away_runs) {
    s.game.sides[kHome].runs = home_runs;
    s.game.sides[kAway].runs = away_runs;
  }
  GamePitchingLine& add_reliever(std::uint8_t side, std::size_t slot, std::uint32_t outs,
                                 std::int32_t lead, bool save_situation) {
    bring_in_reliever(s.game, side, slot);
    GamePitchingLine& l = s.game.sides[side].pitching.back();
    // These values replace what the entry itself recorded, so each test states the facts that the
    // save and win rules look at.
    l.outs = outs;
    l.lead_at_entry = lead;
    l.save_situation = save_situation;
    return l;
  }
  // Finishes the game once; both sides' decisions in order of entry.
  std::array<std::vector<std::optional<Decision>>, 2> decisions() {
    // A single inning without runs is enough here: the line score does not have to match the runs
    // set in the constructor, because only the decisions are read back.
    s.game.sides[kAway].line_score = {0};
    s.game.sides[kHome].line_score = {0};
    const GameResult r = finish_game(s.game);
    std::array<std::vector<std::optional<Decision>>, 2> out;
    for (const auto& l : r.away_pitching) out[kAway].push_back(l.decision);
    for (const auto& l : r.home_pitching) out[kHome].push_back(l.decision);
    return out;
  }
};

using D = std::optional<Decision>;

TEST(FinishGame, ShortStartLosesTheWinToTheLongestReliever) {
  Finish f(5, 2);
  // 14 outs are one short of the five innings a starter needs for the win.
  f.s.game.sides[kHome].pitching[0].outs = 14;
  f.add_reliever(kHome, 2, 6, 3, false);
  f.add_reliever(kHome, 3, 6, 3, false);
  f.add_reliever(kHome, 0, 1, 1, false);
  f.s.game.lead_change = LeadChange{kHome, 0, 0};
  // The closer got one out with a one-run lead outside a save situation: no save.
  EXPECT_EQ(f.decisions()[kHome], (std::vector<D>{D{}, Decision::W, D{}, D{}}));
}

TEST(FinishGame, FifteenOutsKeepTheStartersWin) {
  Finish f(5, 2);
  f.s.game.sides[kHome].pitching[0].outs = 15;
  f.add_reliever(kHome, 0, 12, 3, true);
  f.s.game.lead_change = LeadChange{kHome, 0, 0};
  const auto d = f.decisions();
  EXPECT_EQ(d[kHome], (std::vector<D>{Decision::W, Decision::S}));
  EXPECT_EQ(d[kAway], (std::vector<D>{Decision::L}));
}

// Each row turns on one condition: nine outs save at any of these leads, three outs need a lead of
// at most three, and a save situation needs at least one out. A three-run lead with only two outs
// is not enough by itself.
TEST(FinishGame, SaveRules) {
  struct Case {
    std::uint32_t outs;
    std::int32_t lead;
    bool save_situation;
    bool saved;
  };
  const Case cases[] = {
      {3, 4, false, false},  // four-run lead, bases empty, one inning
      {9, 4, false, true},   // three innings
      {3, 3, false, true},   // a three-run lead for an inning
      {2, 3, false, false},  //
      {1, 5, true, true},    // the tying run on deck
      {0, 2, true, false},   // no out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outs << " outs, lead " << c.lead);
    Finish f(7, 3);
    // The starter is left with at least 18 outs, so he keeps the win in every row and the reliever
    // is free to receive the save.
    f.s.game.sides[kHome].pitching[0].outs = 27 - c.outs;
    f.add_reliever(kHome, 0, c.outs, c.lead, c.save_situation);
    f.s.game.lead_change = LeadChange{kHome, 0, 0};
    EXPECT_EQ(f.decisions()[kHome][1], c.saved ? D{Decision::S} : D{});
  }
}

TEST(FinishGame, LossGoesToThePitcherOfTheDecidingRun) {
  Finish f(2, 3);
  f.add_reliever(kHome, 1, 3, 0, false);
  f.s.game.lead_change = LeadChange{kAway, 0, 1};
  EXPECT_EQ(f.decisions()[kHome], (std::vector<D>{D{}, Decision::L}));
}

// No lead change is set although the score differs, so there is no pitcher to give the win or loss
// to; finish_game raises the fault instead of guessing.
TEST(FinishGame, UndecidedGameIsAnImpossibleState) {
  Finish f(2, 3);
  EXPECT_THROW(f.decisions(), InternalError);
}

TEST(SetupSide, BudgetsAndLineupChecks) {
  Side side = test::average_side(1);
  side.starter.ratings[PitcherRating::stamina] = 60;
  side.starter.readiness.percent = 50;
  const SimSide s = setup_side(side);
  EXPECT_EQ(s.pitching[0].budget, 74u);  // round(0.7 * 105)
  EXPECT_EQ(s.lines.size(), 9u);
  EXPECT_DOUBLE_EQ(s.catcher_glove, 0.0);
  // Leaves eight hitters in the lineup, which setup_side must refuse.
  side.lineup.pop_back();
  EXPECT_THROW(setup_side(side), InternalError);
}

// The substitutes enter as 109, 110 and 111, but the lines are grouped by batting slot: 110
// follows 101 in slot 1, and slot 4 reads 104, 109, 111. Listing them in order of entry would put
// all three at the end.
TEST(BuildBattingLines, SubstitutesFollowThePlayerTheyReplaced) {
  SimScene s;
  substitute_player(s.game, kAway, 4, 0, Position::B3, Entered::pinch_hitter);
  substitute_player(s.game, kAway, 1, 1, Position::B1, Entered::pinch_runner);
  substitute_player(s.game, kAway, 4, 2, Position::B3, Entered::defense);
  const std::vector<GameBattingLine> lines = build_batting_lines(s.game.sides[kAway]);
  std::vector<std::int64_t> ids;
  for (const auto& l : lines) ids.push_back(l.player);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{100, 101, 110, 102, 103, 104, 109, 111, 105, 106,
                                            107, 108}));
}

// Half 0 means the top has just ended, half 1 the bottom. After the top only a home lead can end
// the game, since the home side still has to bat. The run rule needs the seventh inning and ten
// runs: 12-2 ends it, 12-3 does not.
TEST(GameEnd, RulesAfterEachHalf) {
  struct Case {
    std::uint8_t inning, half;
    std::uint32_t away, home;
    bool run_rule, ends;
  };
  const Case cases[] = {
      {9, 0, 2, 3, true, true},      // home leads after the top of the 9th
      {9, 0, 3, 3, true, false},     //
      {8, 0, 2, 3, true, false},     //
      {9, 1, 4, 3, true, true},      // decided after nine
      {9, 1, 3, 3, true, false},     // tied: extra innings
      {12, 1, 5, 3, true, true},     //
      {7, 0, 12, 2, true, false},    // away up 10 after the top of the 7th: bottom is played
      {7, 1, 12, 2, true, true},     // still 10 after it
      {7, 1, 12, 3, true, false},    //
      {7, 0, 2, 12, true, true},     // home up 10 after the top of the 7th
      {6, 1, 12, 0, true, false},    // too early
      {7, 1, 12, 2, false, false},   // the postseason plays on
      {8, 0, 0, 15, false, false},   //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.inning} << (c.half ? " bottom " : " top ") << c.away
                                    << "-" << c.home << (c.run_rule ? "" : " postseason"));
    SimScene s;
    // The run rule is set through reset, so it comes before the inning, half and runs are filled
    // in.
    s.reset(c.run_rule);
    s.game.inning = c.inning;
    s.game.half = c.half;
    s.game.sides[kAway].runs = c.away;
    s.game.sides[kHome].runs = c.home;
    EXPECT_EQ(game_ends_after_half(s.game), c.ends);
  }
}

TEST(WalkOff, ExtraInningWinnerIsTheHomePitcherOnTheMound) {
  SimScene s;
  s.at(10, kHome);
  bring_in_reliever(s.game, kHome, 0);
  bring_in_reliever(s.game, kAway, 2);
  s.game.sides[kHome].runs = 3;
  s.game.sides[kAway].runs = 3;
  // Breaks the 3-3 tie in the bottom of the tenth, which ends the game at once and records the
  // lead change.
  score_run(s.game, s.runner(0), true, 1);
  EXPECT_TRUE(s.game.over);
  ASSERT_TRUE(s.game.lead_change);
  EXPECT_EQ(s.game.lead_change->side, kHome);
  EXPECT_EQ(s.game.lead_change->winner_line, 1u);
  EXPECT_EQ(s.game.lead_change->loser_line, 1u);  // the away reliever put him on
  // A run after the game is over does not count.
  score_run(s.game, s.runner(1), true, 1);
  // The score stays at 4: once the game is over, score_run leaves the total alone.
  EXPECT_EQ(s.game.sides[kHome].runs, 4u);
}

}  // namespace
}  // namespace hm::engine
