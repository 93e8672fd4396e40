/*
 * Checks how recent appearances wear a hitter down and how the workload of one appearance is
 * drawn. hitter_condition starts from 100, takes off what daily recovery has left of each
 * appearance, and takes off more for starts on consecutive days. appearance_load supplies the
 * load, a percentage that scales the cost of an appearance.
 */
#include "engine/staff/condition.hpp"

#include <gtest/gtest.h>

#include "engine/rng.hpp"

namespace hm::engine {
namespace {

Appearance start(std::int32_t day, std::optional<Position> at, std::uint8_t load = 100) {
  return Appearance{day, load, at, true};
}

TEST(HitterCondition, WorkedCases) {
  using P = Position;
  struct Case {
    const char* name;
    std::vector<Appearance> games;
    std::uint8_t condition;  // on day 10
  };
  // Each appearance recovers 12 a day on its own and stops at zero. Three days of catching
  // therefore leave 18, 6 and 0, not 18, 6 and -6; a streak of 3 adds 10, so 34 comes off and 66
  // remains. A streak of 2 adds 5.
  const Case cases[] = {
      {"rested", {}, 100},
      {"caught yesterday", {start(9, P::C)}, 82},                         // 30 - 12
      {"caught the day before", {start(8, P::C)}, 94},                    // 30 - 24
      {"caught two days running", {start(8, P::C), start(9, P::C)}, 71},  // 18 + 6, streak 2
      {"caught three days running", {start(7, P::C), start(8, P::C), start(9, P::C)}, 66},
      {"shortstop three days running", {start(7, P::SS), start(8, P::SS), start(9, P::SS)}, 90},
      {"first base Fri to Sun at 150", {start(8, P::B1, 150), start(9, P::B1, 150)}, 89},
      {"DH yesterday at 150", {start(9, P::DH, 150)}, 100},  // 9 < 12
      {"no position counts as DH", {start(9, std::nullopt, 150), start(10, std::nullopt, 150)}, 91},
      {"pinch hit at C at 150", {Appearance{9, 150, P::C, false}}, 97},  // 15 - 12
      {"pinch hit at C two days back", {Appearance{8, 150, P::C, false}}, 100},
      {"pinch run in left", {Appearance{10, 100, P::LF, false}}, 96},  // 4 x 100 / 100
      {"caught earlier today", {start(10, P::C)}, 70},
      {"a week ago", {start(3, P::C, 150)}, 100},
      {"after the day", {start(11, P::C)}, 100},
      {"a day off breaks the streak", {start(6, P::SS), start(7, P::SS), start(8, P::SS)}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hitter_condition(c.games, 10), c.condition);
  }
}

TEST(HitterCondition, NeverBelowZero) {
  std::vector<Appearance> games;
  for (int i = 0; i < 6; ++i) {
    games.push_back(start(10, Position::C, 150));
  }
  // Six games at 45 each take off 270. Without a floor, -170 would wrap to 86 in 8 bits.
  EXPECT_EQ(hitter_condition(games, 10), 0);
}

TEST(AppearanceLoad, FixedPerGameAndPlayer) {
  const Appearance a = appearance_load(12, Position::C, true, 77, 501, 9001);
  EXPECT_EQ(a, appearance_load(12, Position::C, true, 77, 501, 9001));
  EXPECT_EQ(a.day, 12);
  EXPECT_EQ(a.position, Position::C);
  EXPECT_TRUE(a.started);
  // The factor is 50 + range(0, 100) of the player's own generator.
  Rng rng(seed_hash(77, tags::hitter_workload, 501, 9001));
  EXPECT_EQ(a.load, 50 + rng.range(0, 100));
  int differs = 0;
  for (std::int64_t player = 9002; player < 9022; ++player) {
    const Appearance b = appearance_load(12, Position::C, true, 77, 501, player);
    EXPECT_GE(b.load, 50);
    EXPECT_LE(b.load, 150);
    differs += b.load != a.load;
  }
  // Two players can draw the same load by chance, so up to four of the 20 may match.
  EXPECT_GT(differs, 15);
}

}  // namespace
}  // namespace hm::engine
