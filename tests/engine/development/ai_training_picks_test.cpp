/*
 * Checks how computer-run programs choose whom to train and in which rating. Candidates are ranked
 * by overall, each is taken at most once, and the rating is then drawn at random among those that
 * have room and matter at the position. Comparing generator states shows how many draws a choice
 * used, which matters because an extra draw would shift every later result from the same seed.
 */
#include "engine/development/ai_training_picks.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/rng.hpp"

namespace hm::engine {
namespace {

TrainingCandidate candidate(std::int64_t id, Position p, std::int32_t tenths) {
  TrainingCandidate c{id, p, {}};
  // The list length must match the position's rating set, five for pitchers and eight for hitters.
  // Equal ratings make the overall equal to the value passed in, whatever the weights.
  const std::size_t n = is_pitcher_position(p) ? kPitchingRatingCount : kHittingRatingCount;
  for (std::size_t i = 0; i < n; ++i) c.tenths.push_back(tenths);
  return c;
}

std::vector<std::int64_t> players_of(const std::vector<TrainingPick>& picks) {
  std::vector<std::int64_t> out;
  for (const TrainingPick& p : picks) out.push_back(p.player_id);
  return out;
}

TEST(AiTrainingPicks, BestPlayersFirstOnceEachTiesInCandidateOrder) {
  std::vector<TrainingCandidate> roster;
  // The last digit of the id sets the strength: 9, 19 and 29 get 490 tenths, and 10, 20 and 30 get
  // 400. Each level is thus a three-way tie.
  for (std::int64_t id = 1; id <= 30; ++id) roster.push_back(candidate(id, Position::CF, 400 + static_cast<std::int32_t>(id % 10) * 10));
  Rng rng(5);
  const auto six = choose_ai_training_picks(roster, 6, kGrowthTuning, rng);
  // Overall 49 for ids 9, 19, 29, then 48 for 8, 18, 28.
  EXPECT_EQ(players_of(six), (std::vector<std::int64_t>{9, 19, 29, 8, 18, 28}));

  // Asking for more picks than there are players returns each player once and does not start a
  // second round.
  const auto all = choose_ai_training_picks(roster, 40, kGrowthTuning, rng);
  EXPECT_EQ(all.size(), 30u);
  EXPECT_TRUE(choose_ai_training_picks(roster, 0, kGrowthTuning, rng).empty());
}

TEST(AiTrainingPicks, NoRoomThatCountsFallsBackWithoutADraw) {
  TrainingCandidate dh = candidate(7, Position::DH, 500);
  // The four ratings that count for a designated hitter are full. The gloves and arm still have
  // room at 500, but have no weight there.
  for (std::size_t i = 0; i < 4; ++i) dh.tenths.values[i] = 800;
  Rng rng(11);
  const Rng before = rng;
  const auto picks = choose_ai_training_picks(std::vector{dh}, 1, kGrowthTuning, rng);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0], (TrainingPick{7, 0}));  // contact, weight 36
  // An unchanged state proves the fallback used no random number.
  EXPECT_EQ(rng.state, before.state);
}

TEST(AiTrainingPicks, OnlyRatingsWithRoomThatCountAreDrawn) {
  TrainingCandidate catcher = candidate(1, Position::C, 450);
  catcher.tenths.values[0] = 800;
  std::vector<int> chosen(8, 0);
  // Enough seeds that each of the five eligible ratings should turn up, while a forbidden one
  // would show itself as well.
  for (std::uint64_t seed = 0; seed < 400; ++seed) {
    Rng rng(seed);
    const Rng before = rng;
    const auto picks = choose_ai_training_picks(std::vector{catcher}, 1, kGrowthTuning, rng);
    ASSERT_EQ(picks.size(), 1u);
    ++chosen[picks[0].rating];
    // Advance a copy by one uniform to get the state that a single draw must leave behind.
    Rng one = before;
    one.uniform();
    EXPECT_EQ(rng.state, one.state);  // exactly one draw
  }
  EXPECT_EQ(chosen[0], 0);  // contact is at 800
  EXPECT_EQ(chosen[5], 0);  // if_glove and of_glove do not count for a catcher
  EXPECT_EQ(chosen[6], 0);
  for (std::size_t i : {1u, 2u, 3u, 4u, 7u}) EXPECT_GT(chosen[i], 0) << i;
}

TEST(AiTrainingPicks, SameInputsSamePicks) {
  std::vector<TrainingCandidate> roster = {candidate(3, Position::SP, 600), candidate(4, Position::RP, 610),
                                           candidate(5, Position::SS, 590)};
  // Two generators with one seed, because sharing a single one would let the first call move the
  // second.
  Rng a(77);
  Rng b(77);
  EXPECT_EQ(choose_ai_training_picks(roster, 3, kGrowthTuning, a), choose_ai_training_picks(roster, 3, kGrowthTuning, b));
}

}  // namespace
}  // namespace hm::engine
