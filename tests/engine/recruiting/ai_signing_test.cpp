/*
 * Checks which recruits a computer-run program signs and how a single recruit is valued. The
 * choice tests build a world with one program, index it, and pass both with the recruits that
 * program leads; the value test calls ai_signing_value directly with hand-set needs.
 */
#include "engine/recruiting/ai_signing.hpp"

#include <gtest/gtest.h>

namespace hm::engine {
namespace {

RecruitingWorld signing_world(std::int64_t prestige, std::vector<std::pair<Position, std::uint8_t>> recruits) {
  RecruitingWorld w;
  RecruitingProgram p;
  p.id = 1;
  p.prestige = prestige;
  w.programs.push_back(p);
  for (std::size_t i = 0; i < recruits.size(); ++i) {
    ClassRecruit r;
    // Ids start at 10 in list order, so the expected results can name recruits by their place in
    // the list.
    r.id = static_cast<std::int64_t>(10 + i);
    r.position = recruits[i].first;
    r.stars = recruits[i].second;
    w.recruits.push_back(r);
  }
  return w;
}

TEST(AiSigning, AHighPrestigeProgramWaitsForStarsInTheFirstTwoWaves) {
  const RecruitingWorld w = signing_world(95, {{Position::SS, 3}, {Position::SS, 4}, {Position::C, 5}});
  const ClassIndex index = build_class_index(w);
  const std::vector<std::int64_t> led = {10, 11, 12};
  const PositionTally none{};
  // In wave 1 the five-star comes before the four-star, and the three-star is held back although
  // five spots are open. By wave 3 all three are taken.
  EXPECT_EQ(ai_signing_choices(w, index, 1, led, none, 5, 1), (std::vector<std::int64_t>{12, 11}));
  EXPECT_EQ(ai_signing_choices(w, index, 1, led, none, 5, 3).size(), 3u);
  // Never more than the open spots.
  EXPECT_EQ(ai_signing_choices(w, index, 1, led, none, 1, 3).size(), 1u);
  // Equal values: the lower id first.
  const RecruitingWorld twins = signing_world(10, {{Position::RP, 2}, {Position::RP, 2}});
  // The led list has 11 first, so getting 10 shows that the id breaks the tie, not the list order.
  EXPECT_EQ(ai_signing_choices(twins, build_class_index(twins), 1, std::vector<std::int64_t>{11, 10}, none, 1, 1),
            (std::vector<std::int64_t>{10}));
}

TEST(AiSigning, AFullRosterStillTakesAStarAtAPositionAtItsTarget) {
  SigningNeeds full;  // every group full, the position exactly at target
  const struct {
    std::uint8_t stars;
    double value;
  } cases[] = {{1, 0.0}, {2, 0.0}, {3, 0.189}, {4, 0.5145}, {5, 1.1375}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stars));
    EXPECT_NEAR(ai_signing_value(c.stars, Position::SS, full), c.value, 1e-12);
  }
  // One player past the target brings even a five-star down to 0, from 1.1375 exactly at target.
  full.position[index_of(Position::SS)] = -1;
  EXPECT_EQ(ai_signing_value(5, Position::SS, full), 0.0);
  SigningNeeds short_group;
  short_group.group[1] = 3;
  short_group.position[index_of(Position::SS)] = 2;
  // The same one-star was worth 0 with nothing needed, so here the value comes from the open
  // needs.
  EXPECT_NEAR(ai_signing_value(1, Position::SS, short_group), 1.3, 1e-12);
}

}  // namespace
}  // namespace hm::engine
