#include <gtest/gtest.h>

#include "engine/sim/game.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

// Two average teams over a few hundred games play baseball-like lines. The
// bands are wide: they catch a broken model, not a retuned one.
TEST(LeagueLines, AverageTeamsPlayBaseballLikeLines) {
  const Side away = test::average_side(100);
  const Side home = test::average_side(200);
  test::LeagueLines lines;
  for (std::uint64_t id = 1; id <= 400; ++id) {
    Rng rng(seed_hash(2027, tags::game_sim, id));
    lines.add(simulate_game(away, home, true, rng));
  }
  struct Band {
    const char* name;
    double value, lo, hi;
  };
  const Band bands[] = {
      {"runs per team-game", lines.per_team_game(lines.runs), 3.5, 7.5},
      {"AVG", lines.avg(), 0.230, 0.300},
      {"HR per team-game", lines.per_team_game(lines.hr), 0.4, 1.6},
      {"BB per team-game", lines.per_team_game(lines.bb), 2.5, 6.0},
      {"K per team-game", lines.per_team_game(lines.so), 5.5, 11.0},
      {"SB per team-game", lines.per_team_game(lines.sb), 0.2, 1.5},
      {"errors per team-game", lines.per_team_game(lines.errors), 0.4, 1.8},
      {"PA per team-game", lines.per_team_game(lines.pa), 34, 46},
  };
  for (const Band& b : bands) {
    SCOPED_TRACE(b.name);
    EXPECT_GE(b.value, b.lo);
    EXPECT_LE(b.value, b.hi);
  }
}

}  // namespace
}  // namespace hm::engine
