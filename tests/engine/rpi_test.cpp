#include "engine/rpi.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hm::engine {
namespace {

// Both entries of a game, the home team's first.
void game(std::vector<PlayedGame>& g, std::int64_t home, std::int64_t away, bool home_won) {
  g.push_back({home, away, home_won, true});
  g.push_back({away, home, !home_won, false});
}

// The own winning percentage, recovered from the blend.
double wp_of(const RpiEntry& e) { return (e.rpi - 0.5 * e.owp - 0.25 * e.oowp) / 0.25; }

TEST(Rpi, OneGame) {
  std::vector<PlayedGame> g;
  game(g, 1, 2, true);
  const auto r = compute_rpi(g);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r.at(1), (RpiEntry{0.25, 0.0, 0.0}));
  EXPECT_EQ(r.at(2), (RpiEntry{0.0, 0.0, 0.0}));
}

TEST(Rpi, HomeAndRoadWeights) {
  struct Case {
    const char* what;
    bool first_home;
    bool first_won;
    bool second_home;
    bool second_won;
    double wp;
  };
  const Case cases[] = {
      {"win at home, loss on the road", true, true, false, false, 0.5},
      {"win and loss at home", true, true, true, false, 0.3},
      {"win and loss on the road", false, true, false, false, 0.7},
      {"two wins, home and road", true, true, false, true, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PlayedGame> g;
    // Program 1 meets 2 and then 3; each entry pair built from program 1's side.
    g.push_back({1, 2, c.first_won, c.first_home});
    g.push_back({2, 1, !c.first_won, !c.first_home});
    g.push_back({1, 3, c.second_won, c.second_home});
    g.push_back({3, 1, !c.second_won, !c.second_home});
    EXPECT_NEAR(wp_of(compute_rpi(g).at(1)), c.wp, 1e-12);
  }
}

TEST(Rpi, ThreeProgramCycleIsEven) {
  std::vector<PlayedGame> g;
  game(g, 1, 2, true);
  game(g, 2, 3, true);
  game(g, 3, 1, true);
  for (const auto& [id, e] : compute_rpi(g)) {
    SCOPED_TRACE(id);
    EXPECT_DOUBLE_EQ(e.owp, 0.5);
    EXPECT_DOUBLE_EQ(e.oowp, 0.5);
    EXPECT_DOUBLE_EQ(e.rpi, 0.5);
  }
}

// A beats B twice at home, B beats C at home. By hand: OWP A 1, B 0, C 0;
// OOWP B (1 + 1 + 0) / 3; WP B 0.6 / 1.8.
TEST(Rpi, AnOpponentMetTwiceCountsTwice) {
  std::vector<PlayedGame> g;
  game(g, 1, 2, true);
  game(g, 1, 2, true);
  game(g, 2, 3, true);
  const auto r = compute_rpi(g);
  EXPECT_DOUBLE_EQ(r.at(1).owp, 1.0);
  EXPECT_DOUBLE_EQ(r.at(1).rpi, 0.75);
  EXPECT_DOUBLE_EQ(r.at(2).owp, 0.0);
  EXPECT_DOUBLE_EQ(r.at(2).oowp, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(r.at(2).rpi, 0.25 * (1.0 / 3.0) + 0.25 * (2.0 / 3.0));
  EXPECT_DOUBLE_EQ(r.at(3).rpi, 0.0);
}

TEST(Rpi, ProgramsWithoutGamesAreMissingAndReadAsZero) {
  std::vector<PlayedGame> g;
  game(g, 4, 5, false);
  const RpiMap map = rpi_map(g);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.count(6), 0u);
  EXPECT_EQ(rpi_of(map, 6), 0.0);
  EXPECT_EQ(rpi_of(map, 5), 0.25);
  EXPECT_TRUE(rpi_map({}).empty());
}

}  // namespace
}  // namespace hm::engine
