#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "app/records/kept_leader_lines.hpp"

namespace hm::app {
namespace {

KeptSeason season(std::int32_t player, std::int16_t year) {
  KeptSeason k;
  k.player_id = player;
  k.program_id = 7;
  k.year = year;
  k.team_games = 56;
  return k;
}

// Every width a field packs into, at its edges, in every field: each season comes back
// whole, and a field never spills into its neighbour.
TEST(KeptSeasons, GiveBackEverySeasonAsPacked) {
  std::vector<KeptSeason> want;
  want.push_back(season(1, 2027));  // nothing but its head
  KeptSeason batter = season(2, 2027);
  batter.batting = {56, 255, 256, 40, 65535, 1, 0, 12, 0, 30, 65534, 0, 9, 0, 1};
  batter.war = -1;
  batter.fielding_runs = 38025;
  want.push_back(batter);
  KeptSeason two_way = season(2, 2028);
  two_way.program_id = std::numeric_limits<std::int32_t>::max();
  two_way.batting.fill(1);
  two_way.pitching.fill(65535);
  two_way.war = std::numeric_limits<std::int32_t>::min();
  two_way.fielding_runs = std::numeric_limits<std::int32_t>::max();
  two_way.arm_runs = 255;
  two_way.framing_runs = -256;
  want.push_back(two_way);
  KeptSeason pitcher = season(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int16_t>::min());
  pitcher.program_id = -3;
  pitcher.team_games = 65535;
  pitcher.pitching = {20, 14, 8, 3, 0, 382, 256, 128, 65, 255, 99, 7, 4};
  pitcher.war = 6003;
  pitcher.arm_runs = -65536;
  want.push_back(pitcher);
  for (std::size_t f = 0; f < 28; ++f) {  // one count alone, in each place
    KeptSeason k = season(10, 2029);
    (f < 15 ? k.batting[f] : k.pitching[f - 15]) = static_cast<std::uint16_t>(300 + f);
    want.push_back(k);
  }

  KeptSeasons packed;
  packed.reserve(2);  // fills past what it reserved
  for (const KeptSeason& k : want) packed.push_back(k);
  packed.shrink_to_fit();
  ASSERT_EQ(packed.size(), want.size());
  std::size_t i = 0;
  for (const KeptSeason& k : packed) {
    SCOPED_TRACE(testing::Message() << "season " << i);
    EXPECT_EQ(k, want[i]);
    EXPECT_EQ(packed[i], want[i]);
    EXPECT_EQ(packed.player_id(i), want[i].player_id);
    EXPECT_EQ(packed.program_id(i), want[i].program_id);
    EXPECT_EQ(packed.year(i), want[i].year);
    ++i;
  }
  EXPECT_EQ(i, want.size());

  packed.clear();
  EXPECT_TRUE(packed.empty());
  EXPECT_EQ(packed.begin(), packed.end());
}

}  // namespace
}  // namespace hm::app
