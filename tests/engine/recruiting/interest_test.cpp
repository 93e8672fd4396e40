/*
 * Pins the arithmetic of a recruit's interest in a program: five separate parts, their sum in a
 * recruit-by-program table, the open roster slots and the position need factor. The two builders
 * put recruit and program at the same point in the same state, so a test changes just the field it
 * is about. Expected values are literals, except for the hashed fit and the table, which are
 * recomputed through the engine's own calls.
 */
#include "engine/recruiting/interest.hpp"

#include <gtest/gtest.h>

#include "engine/recruiting/position_need.hpp"
#include "engine/rng.hpp"

namespace hm::engine {
namespace {

RecruitingProgram program(std::int64_t id, std::int64_t prestige = 50) {
  RecruitingProgram p;
  p.id = id;
  p.school = "School " + std::to_string(id);
  p.prestige = prestige;
  p.lat = 40.0;
  p.lon = -90.0;
  p.state = "IA";
  p.roster_limit = 34;
  return p;
}

ClassRecruit recruit(std::int64_t id, Position pos = Position::SS, std::int32_t ovr = 50, std::uint8_t stars = 3) {
  ClassRecruit r;
  r.id = id;
  r.position = pos;
  r.ovr = ovr;
  r.stars = stars;
  r.home_lat = 40.0;
  r.home_lon = -90.0;
  r.home_state = "IA";
  return r;
}

TEST(Interest, PartsOfTheModel) {
  RecruitingProgram p = program(7, 60);
  ClassRecruit r = recruit(12, Position::SS, 50, 5);
  InterestParts parts = recruit_interest_parts(3, r, p);
  EXPECT_EQ(parts.prestige, 45);  // 60 x 0.75
  EXPECT_EQ(parts.location, 35);  // same spot, same state
  EXPECT_EQ(parts.playing_time, 25);
  // Fit is a repeatable hash of the seed, a constant, the recruit id and the program id. The
  // remainder keeps it below 11, and swapping the two ids in the call would change the result.
  EXPECT_EQ(parts.fit, static_cast<std::int32_t>(seed_hash(3, 0xf17, 12, 7) % 11));
  EXPECT_EQ(parts.facilities, 0);

  r.home_state = "ia";  // the state is compared exactly
  // Losing the state match costs 5 of the 35 points; the other 30 come from distance, which is
  // still zero here.
  EXPECT_EQ(recruit_interest_parts(3, r, p).location, 30);
  r.stars = 1;
  EXPECT_EQ(recruit_interest_parts(3, r, p).prestige, 21);  // 60 x 0.35

  // About 400 miles due north in another state: 30 / e, rounded.
  r.home_lat = 40.0 + 400.0 / 69.09;
  // The home state is still the lowercase one, so no state bonus is added to the 11.
  EXPECT_EQ(recruit_interest_parts(3, r, p).location, 11);
}

TEST(Interest, PlayingTimeCountsEqualRatingsAhead) {
  RecruitingProgram p = program(1);
  p.ovr_by_position[index_of(Position::SS)] = {50};
  // An equal rating counts as a player ahead: one ahead halves 25 to 12.5, which becomes 13, while
  // a rating of 51 has nobody ahead.
  EXPECT_EQ(recruit_interest_parts(1, recruit(1, Position::SS, 50), p).playing_time, 13);
  EXPECT_EQ(recruit_interest_parts(1, recruit(1, Position::SS, 51), p).playing_time, 25);
  p.ovr_by_position[index_of(Position::SP)] = {70, 65, 60};
  // Three better starters cost a starting pitcher nothing, unlike a single better shortstop above.
  EXPECT_EQ(recruit_interest_parts(1, recruit(1, Position::SP, 55), p).playing_time, 25);
  p.ovr_by_position[index_of(Position::C)] = {80, 79, 78, 77, 76, 75, 74};
  const struct {
    std::int32_t ovr;
    std::int32_t time;
  } depth[] = {{78, 3}, {77, 2}, {76, 1}, {75, 0}, {20, 0}};
  // The results follow 25 halved once per catcher ahead, then rounded: a 78 has three ahead, 25 /
  // 8 = 3.1, so 3; a 75 has six ahead, 25 / 64 = 0.4, so 0.
  for (const auto& d : depth) {
    SCOPED_TRACE(d.ovr);
    EXPECT_EQ(recruit_interest_parts(1, recruit(1, Position::C, d.ovr), p).playing_time, d.time);
  }
}

TEST(Interest, FacilitiesAndTheTableAddPitchGains) {
  RecruitingProgram a = program(1);
  a.facility_score = 4;
  RecruitingProgram b = program(2);
  const std::vector<RecruitingProgram> programs = {a, b};
  std::vector<ClassRecruit> recruits = {recruit(10), recruit(11)};
  recruits[1].home_lat = 33.75;  // far enough that every term of the distance counts
  recruits[1].home_lon = -101.3;
  EXPECT_EQ(recruit_interest_parts(9, recruits[0], a).facilities, 12);
  PitchGains gains;
  // Gains are keyed by recruit id, then program id. The table runs recruit by recruit with
  // programs inside, so this gain must land in the last of four cells and nowhere else.
  gains[{11, 2}] = 17;
  const auto table = baseline_interest(recruits, programs, 9, gains);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0], recruit_interest_parts(9, recruits[0], a).sum());
  EXPECT_EQ(table[1], recruit_interest_parts(9, recruits[0], b).sum());
  EXPECT_EQ(table[2], recruit_interest_parts(9, recruits[1], a).sum());
  EXPECT_EQ(table[3], recruit_interest_parts(9, recruits[1], b).sum() + 17);
  EXPECT_TRUE(baseline_interest({}, programs, 9, gains).empty());
}

TEST(Interest, OpenSlotsCountOnlyReturningPlayers) {
  RecruitingProgram p = program(1);
  p.roster_limit = 3;
  p.ovr_by_position[0] = {50, 40};
  EXPECT_EQ(open_roster_slots(p), 1u);
  p.ovr_by_position[9] = {50, 40};
  // Four players against a limit of three give zero, not a wrapped unsigned number.
  EXPECT_EQ(open_roster_slots(p), 0u);
}

TEST(PositionNeed, GroupAndPositionFactors) {
  RecruitingProgram p = program(1);
  PositionTally extra{};
  EXPECT_DOUBLE_EQ(position_need_factor(p, Position::SS, extra), 1.0);
  // Catchers at 3 of 3: the fourth is worth 0.35 x 0.1.
  p.ovr_by_position[0] = {50, 50};
  extra[0] = 1;
  EXPECT_NEAR(position_need_factor(p, Position::C, extra), 0.035, 1e-12);
  // Infield of 8 slots holding 6, 7 and 8.
  RecruitingProgram q = program(2);
  q.ovr_by_position[index_of(Position::B1)] = {1, 1, 1};
  q.ovr_by_position[index_of(Position::B2)] = {1, 1, 1};
  PositionTally none{};
  // Shortstop is still empty here, yet its factor is below 1 because the six players at first and
  // second fill the shared infield group.
  EXPECT_NEAR(position_need_factor(q, Position::SS, none), 0.95, 1e-12);
  q.ovr_by_position[index_of(Position::SS)] = {1};
  EXPECT_NEAR(position_need_factor(q, Position::SS, none), 0.575, 1e-12);
  q.ovr_by_position[index_of(Position::B3)] = {1};
  EXPECT_NEAR(position_need_factor(q, Position::B3, none), 0.1, 1e-12);
  // 1B at three over its target of two: 0.35^2 of the full group's 0.1.
  EXPECT_NEAR(position_need_factor(q, Position::B1, none), 0.35 * 0.35 * 0.1, 1e-12);
}

}  // namespace
}  // namespace hm::engine
