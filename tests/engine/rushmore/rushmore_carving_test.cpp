/*
 * Checks the plan that turns ranked candidates and the current faces into removals and additions.
 * Each table row gives plan_carving the candidates, the faces on the mountain and the displaced
 * players, and states both result lists in order. Picked faces hold their places first, up to
 * four; qualified candidates who are not displaced then compete for what is left. The last test
 * covers the score lookup, whose zero for an absent player matters when newcomers are paired with
 * the faces they replace.
 */
#include <gtest/gtest.h>

#include "engine/rushmore/rushmore_carving.hpp"

namespace hm::engine {
namespace {

// A qualified candidate (two seasons, 3.0 WAR) unless told otherwise; lists go best first.
RushmoreCandidate cand(std::int64_t id, double score, bool is_qualified = true) {
  RushmoreCandidate c;
  c.player_id = id;
  c.score = score;
  // One season alone fails the qualification, since WAR stays at the required 3.0.
  c.seasons = is_qualified ? 2 : 1;
  c.war = 3.0;
  return c;
}

MountainFace carved(std::int64_t id) { return {id, std::nullopt}; }
// The second field tells a pick from an automatic face; in these cases only its presence matters,
// not the 77.
MountainFace picked(std::int64_t id) { return {id, 77}; }

struct Case {
  const char* name;
  std::vector<RushmoreCandidate> candidates;
  std::vector<MountainFace> faces;
  std::unordered_set<std::int64_t> displaced;
  // Removed ids keep the order of the faces list, not the order of their scores.
  std::vector<std::int64_t> removed;
  // Additions go best first, each with the id of the face replaced, or none when a free place is
  // filled.
  std::vector<CarvedFace> added;
};

TEST(RushmoreCarving, PlansFollowThePicksTheQualifiedAndThePairing) {
  const std::optional<std::int64_t> none;
  // With faces 3, 1, 4, 2 and newcomers 6 and 5 on top, the best four are 6, 5, 1, 2. Faces 3 and
  // 4 leave; 6 is paired with 4 (0.5) and 5 with 3 (0.6), so the best newcomer takes the weakest
  // face.
  const Case cases[] = {
      {"no qualified candidate leaves the mountain empty", {cand(1, 0.9, false), cand(2, 0.5, false)}, {}, {}, {}, {}},
      {"a first carving fills free places best first",
       {cand(3, 0.9), cand(1, 0.8), cand(4, 0.1, false), cand(2, 0.05)},
       {},
       {},
       {},
       {{3, none}, {1, none}, {2, none}}},
      {"the same four in another order write nothing",
       {cand(4, 0.9), cand(3, 0.8), cand(2, 0.7), cand(1, 0.6)},
       {carved(1), carved(2), carved(3), carved(4)},
       {},
       {},
       {}},
      {"a newcomer passing the fourth face replaces it",
       {cand(1, 0.9), cand(2, 0.8), cand(5, 0.75), cand(3, 0.7), cand(4, 0.6)},
       {carved(1), carved(2), carved(3), carved(4)},
       {},
       {4},
       {{5, 4}}},
      {"the better newcomer names the weaker of two faces passed",
       {cand(6, 0.95), cand(5, 0.9), cand(1, 0.8), cand(2, 0.7), cand(3, 0.6), cand(4, 0.5)},
       {carved(3), carved(1), carved(4), carved(2)},
       {},
       {3, 4},
       {{6, 4}, {5, 3}}},
      {"an unqualified automatic face leaves with no one to take his place",
       {cand(1, 0.9), cand(2, 0.8, false)},
       {carved(1), carved(2)},
       {},
       {2},
       {}},
      {"two picked faces stay, qualified or not, and two places are carved",
       {cand(1, 0.9), cand(2, 0.8), cand(3, 0.7), cand(8, 0.1, false)},
       {picked(8), picked(9)},
       {},
       {},
       {{1, none}, {2, none}}},
      {"a displaced player is passed over",
       {cand(1, 0.9), cand(2, 0.8)},
       {},
       {1},
       {},
       {{2, none}}},
      {"without candidates automatic faces leave and picks stay",
       {},
       {carved(1), picked(2), carved(3)},
       {},
       {1, 3},
       {}},
      {"a removed face who is no candidate counts as 0.0 and is paired first",
       {cand(1, 0.9), cand(2, 0.8), cand(3, 0.7), cand(4, 0.6), cand(5, 0.5)},
       {carved(9), carved(5), carved(3), carved(4)},
       {},
       {9, 5},
       {{1, 9}, {2, 5}}},
      {"only the first four picks are kept",
       {cand(1, 0.9)},
       {picked(5), picked(6), picked(7), picked(8), picked(9)},
       {},
       {9},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CarvingPlan plan = plan_carving(c.candidates, c.faces, c.displaced);
    EXPECT_EQ(plan.removed, c.removed);
    EXPECT_EQ(plan.added, c.added);
  }
}

TEST(RushmoreCarving, CandidateScoreIsZeroOutsideTheList) {
  const std::vector<RushmoreCandidate> list = {cand(4, 0.25), cand(7, 0.5)};
  EXPECT_EQ(candidate_score(list, 7), 0.5);
  EXPECT_EQ(candidate_score(list, 8), 0.0);
}

}  // namespace
}  // namespace hm::engine
