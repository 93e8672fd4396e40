/*
 * Plays the pitch card game from seeded generators and pins its budget, hands, costs, effects and
 * final status. A session deals its first hand from the generator, and each play draws from that
 * same generator, so the exact results hold only while the number and order of draws stay the
 * same. Playing a card spends budget and adds to the pot, and the status decides whether the pot
 * counts. The staff's automatic play is checked beside single plays chosen by index.
 */
#include "engine/recruiting/pitch_session.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "engine/rng.hpp"

namespace hm::engine {
namespace {

// The first two numbers are the cost range, the last two the effect range.
PitchCard card(int cmin, int cmax, int emin, int emax) { return {{cmin, cmax}, {emin, emax}}; }

TEST(PitchSession, TheStaffPlaysSeed42sGameCardByCard) {
  Rng rng(42);
  PitchState state = start_pitch_session(50, pitch_config_with_reach(100), rng);
  EXPECT_EQ(state.budget, 30);
  EXPECT_EQ(state.remaining, 30);
  EXPECT_EQ(state.hand[0], card(10, 16, 11, 21));
  EXPECT_EQ(state.hand[1], card(5, 9, 4, 10));
  EXPECT_EQ(state.hand[2], card(7, 7, 6, 10));

  // The pot is 16 + 9 = 25, and 30 - 14 - 6 leaves 10 points. The last hand could cost up to 16,
  // 14 and 15, so the staff stops and keeps the pot.
  EXPECT_EQ(run_pitch(state, rng), 25);
  EXPECT_EQ(state.status, PitchStatus::banked);
  ASSERT_EQ(state.plays.size(), 2u);
  EXPECT_EQ(state.plays[0].card, card(10, 16, 11, 21));
  EXPECT_EQ(state.plays[0].cost, 14);
  EXPECT_EQ(state.plays[0].effect, 16);
  EXPECT_EQ(state.plays[1].card, card(6, 6, 5, 13));
  EXPECT_EQ(state.plays[1].cost, 6);
  EXPECT_EQ(state.plays[1].effect, 9);
  EXPECT_EQ(state.remaining, 10);
  // The hand the game was banked on: nothing the ten points left surely cover.
  EXPECT_EQ(state.hand[0].cost, (CardRange{6, 16}));
  EXPECT_EQ(state.hand[1].cost, (CardRange{6, 14}));
  EXPECT_EQ(state.hand[2].cost, (CardRange{11, 15}));
}

TEST(PitchSession, AUserPitchIsSeededBySaveYearWeekAndRecruit) {
  // The budget equals that of the seed 42 game because it comes from the same rating of 50; the
  // seed changes the cards alone.
  Rng rng(seed_hash(1, tags::user_pitch, 2027, 1, 100));
  const PitchState state = start_pitch_session(50, pitch_config_with_reach(100), rng);
  EXPECT_EQ(state.budget, 30);
  EXPECT_EQ(state.hand[0], card(6, 16, 10, 10));
  EXPECT_EQ(state.hand[1], card(13, 15, 14, 16));
  EXPECT_EQ(state.hand[2], card(11, 17, 6, 18));
}

TEST(PitchSession, ExpectedGainOfTwoHundredGames) {
  Rng rng(42);
  // The exact comparison works because every game has a whole-number result: 32.93 is a total of
  // 6,586 over 200 games. One extra draw anywhere in a game would shift it.
  EXPECT_DOUBLE_EQ(expected_pitch_gain(pitch_config_with_reach(100), 50, rng), 32.93);
}

TEST(PitchSession, BudgetGrowsWithTheCoachsRating) {
  const struct {
    std::uint8_t rating;
    std::int32_t budget;
  } cases[] = {{0, 20}, {4, 20}, {5, 21}, {55, 31}, {100, 40}};
  // The budget is 20 plus a fifth of the rating in whole numbers: 4 / 5 adds nothing, 5 / 5 adds
  // 1, and 55 / 5 adds 11.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rating));
    EXPECT_EQ(pitch_budget(STANDARD_PITCH_CONFIG, c.rating), c.budget);
  }
}

TEST(PitchSession, ReachFallsWithTheRecruitAboveTheProgramsStation) {
  const struct {
    std::int32_t stars;
    std::int64_t prestige;
    std::int32_t reach;
  } cases[] = {{1, 0, 100}, {0, 0, 100}, {3, 35, 100}, {3, 34, 99}, {4, 50, 94},
               {5, 40, 58}, {5, 10, 30}, {9, 0, 30}};
  // Three stars get full reach at prestige 35 and lose a point at 34. Reach stops at 30 however
  // large the gap, even for nine stars at prestige zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stars * 1000 + c.prestige);
    EXPECT_EQ(reach_percent(c.stars, c.prestige), c.reach);
  }
}

TEST(PitchSession, AWrongIndexOrAClosedGameChangesNothing) {
  Rng rng(7);
  PitchState state = start_pitch_session(40, STANDARD_PITCH_CONFIG, rng);
  const auto hand = state.hand;
  const Rng before = rng;
  // Index 3 is one past the three-card hand. An unchanged generator state proves that the refusal
  // came before any draw, so later deals are not disturbed.
  auto failed = play_pitch_card(state, 3, rng);
  ASSERT_TRUE(std::holds_alternative<PitchError>(failed));
  EXPECT_EQ(std::get<PitchError>(failed).kind, PitchErrorKind::NoSuchCard);
  EXPECT_EQ(std::get<PitchError>(failed).index, 3u);
  EXPECT_EQ(state.hand, hand);
  EXPECT_EQ(rng.state, before.state);
  EXPECT_TRUE(state.plays.empty());

  // The index is valid this time, so the closed status alone causes the refusal.
  state.status = PitchStatus::banked;
  failed = play_pitch_card(state, 0, rng);
  ASSERT_TRUE(std::holds_alternative<PitchError>(failed));
  EXPECT_EQ(std::get<PitchError>(failed).kind, PitchErrorKind::Closed);
  EXPECT_EQ(rng.state, before.state);
  EXPECT_EQ(state.result(), 0);
}

TEST(PitchSession, AnOpenPlayDealsAWholeNewHandAndABustLosesThePot) {
  Rng rng(11);
  PitchState state = start_pitch_session(30, STANDARD_PITCH_CONFIG, rng);
  // Always play the dearest card until the game ends; it must bust or run out exactly.
  while (state.status == PitchStatus::open) {
    const auto old_hand = state.hand;
    std::size_t dearest = 0;
    // The largest possible cost decides, and a tie keeps the earlier card.
    for (std::size_t i = 1; i < 3; ++i)
      if (state.hand[i].cost.max > state.hand[dearest].cost.max) dearest = i;
    // A refused play would make this throw, so the loop cannot spin on a game that no longer
    // advances.
    const auto play = std::get<PitchPlay>(play_pitch_card(state, dearest, rng));
    EXPECT_GE(play.cost, play.card.cost.min);
    EXPECT_LE(play.cost, play.card.cost.max);
    if (state.status == PitchStatus::open) EXPECT_NE(state.hand, old_hand);
  }
  std::int32_t gained = 0, spent = 0;
  for (const PitchPlay& p : state.plays) {
    gained += p.effect;
    spent += p.cost;
  }
  // The pot keeps its sum even after a bust; it is the result that drops to zero.
  EXPECT_EQ(state.gained, gained);
  EXPECT_EQ(state.remaining, state.budget - spent);
  if (state.status == PitchStatus::busted) {
    EXPECT_LT(state.remaining, 0);
    EXPECT_EQ(state.result(), 0);
  } else {
    EXPECT_EQ(state.status, PitchStatus::exhausted);
    EXPECT_EQ(state.result(), gained);
  }
}

TEST(PitchSession, TheStaffPlaysAnExactlyCoveredCardAndPrefersTheLaterOfEquals) {
  Rng rng(3);
  PitchState state = start_pitch_session(50, STANDARD_PITCH_CONFIG, rng);
  state.remaining = 5;
  // Each outer card has effect ends summing to 8 and cost ends summing to 10, hence 80. The middle
  // card promises far more but may cost 9, over the 5 points left, so it must be passed over.
  state.hand = {card(5, 5, 4, 4), card(1, 9, 40, 40), card(5, 5, 2, 6)};
  // Cards 0 and 2 are both worth 80 and both fit: the later one is played and its cost
  // of exactly 5 ends the game with the pot kept.
  const std::int32_t result = run_pitch(state, rng);
  EXPECT_EQ(state.status, PitchStatus::exhausted);
  ASSERT_EQ(state.plays.size(), 1u);
  EXPECT_EQ(state.plays[0].card, card(5, 5, 2, 6));
  EXPECT_EQ(result, state.plays[0].effect);

  PitchState none = start_pitch_session(50, STANDARD_PITCH_CONFIG, rng);
  none.remaining = 5;
  none.gained = 7;
  // Two of these cards might cost 5 or less, but their upper costs of 6 and 7 do not fit. The
  // staff banks the 7 already won without drawing a number.
  none.hand = {card(3, 6, 1, 1), card(4, 7, 1, 1), card(6, 6, 1, 1)};
  const Rng before = rng;
  EXPECT_EQ(run_pitch(none, rng), 7);
  EXPECT_EQ(none.status, PitchStatus::banked);
  EXPECT_EQ(rng.state, before.state);
}

TEST(PitchSession, ALowReachCardCanEarnNothing) {
  // q 70, reach 30, a 6, c 60: E = 756,000 / 1,000,000 = 0.
  PitchConfig config = pitch_config_with_reach(30);
  // Equal low and high ends pin each centre to one value, so no draw can lift the product 70 x 30
  // x 6 x 60. Whole-number division then drops it to zero.
  config.cost_centre_lo = config.cost_centre_hi = 6;
  config.quality_lo = config.quality_hi = 60;
  Rng rng(5);
  for (const PitchCard& c : deal_pitch_hand(config, 0, rng)) EXPECT_EQ(c.effect, (CardRange{0, 0}));
}

}  // namespace
}  // namespace hm::engine
