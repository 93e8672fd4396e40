/*
 * gtest checks hold one reading of the kept lines against another, cheap counts and year lists
 * first, then the season lines, then the tops of each statistic. A failed EXPECT lets the later
 * checks run, while a failed ASSERT leaves the function.
 */
#include "tests/support/kept_lines_compare.hpp"

#include <cstddef>
#include <cstring>

#include <gtest/gtest.h>

#include "app/records/kept_leader_lines.hpp"
#include "engine/history/stat_definitions.hpp"

namespace hm::test {

void expect_same_kept_lines(const app::KeptLeaderLines& got, const app::KeptLeaderLines& want) {
  EXPECT_EQ(got.fits, want.fits);
  EXPECT_EQ(got.career_count, want.career_count);
  EXPECT_EQ(got.unvalued_years, want.unvalued_years);
  EXPECT_EQ(got.season_row_years, want.season_row_years);
  EXPECT_EQ(got.stored_years, want.stored_years);
  EXPECT_EQ(got.first_fip_year, want.first_fip_year);
  EXPECT_EQ(got.fip_constants, want.fip_constants);
  // The loop below indexes both sides by want's size, so a difference in size has to stop here.
  ASSERT_EQ(got.seasons.size(), want.seasons.size());
  for (std::size_t i = 0; i < want.seasons.size(); ++i) {
    ASSERT_EQ(got.seasons[i], want.seasons[i]) << "season " << i;
    ASSERT_EQ(got.seasons.team_games(i), want.seasons.team_games(i)) << "season " << i;
  }
  // Without a fit the tops are not compared; that both sides agree on fits was checked first.
  if (!want.fits) return;
  auto same_top = [](const app::KeptLeaderLines::Top& a, const app::KeptLeaderLines::Top& b) {
    if (a.whole != b.whole || a.lines.size() != b.lines.size()) return false;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
      const app::BoardLine& x = a.lines[i];
      const app::BoardLine& y = b.lines[i];
      // Comparing the bytes of value tells 0.0 from -0.0 and lets a NaN match the same NaN, where
      // == would do the opposite.
      if (x.player_id != y.player_id || x.program_id != y.program_id || x.first_season != y.first_season ||
          x.last_season != y.last_season || x.pa != y.pa || x.outs != y.outs || x.order != y.order ||
          std::memcmp(&x.value, &y.value, sizeof(double)) != 0) {
        return false;
      }
    }
    return true;
  };
  for (std::size_t stat = 0; stat < engine::kStatDefinitionCount; ++stat) {
    EXPECT_TRUE(same_top(got.season_top(stat), want.season_top(stat))) << "season top " << stat;
    EXPECT_TRUE(same_top(got.career_top(stat), want.career_top(stat))) << "career top " << stat;
  }
}

}  // namespace hm::test
