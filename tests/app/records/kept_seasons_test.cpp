#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "app/db/kept_forms.hpp"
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
  two_way.program_id = std::numeric_limits<std::uint16_t>::max();
  two_way.batting.fill(1);
  two_way.pitching.fill(65535);
  two_way.war = std::numeric_limits<std::int32_t>::min();
  two_way.fielding_runs = std::numeric_limits<std::int32_t>::max();
  two_way.arm_runs = 255;
  two_way.framing_runs = -256;
  want.push_back(two_way);
  KeptSeason pitcher = season(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int16_t>::min());
  pitcher.program_id = 0;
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
  want.push_back(batter);  // a shape seen before, past the first block
  want.back().year = 2030;

  KeptSeasons packed;
  packed.reserve(2);  // fills past what it reserved
  for (const KeptSeason& k : want) ASSERT_TRUE(packed.push_back(k));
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

  // Its stored form (of seasons in player order, as stored) reads back as the same pack,
  // and split in two and joined it is the seasons of both parts in order.
  std::vector<KeptSeason> by_player = want;
  std::stable_sort(by_player.begin(), by_player.end(),
                   [](const KeptSeason& a, const KeptSeason& b) { return a.player_id < b.player_id; });
  KeptSeasons stored;
  for (const KeptSeason& k : by_player) ASSERT_TRUE(stored.push_back(k));
  FormWriter out;
  stored.write_form(out);
  KeptSeasons read;
  FormReader in(out.data());
  ASSERT_TRUE(read.read_form(in));
  EXPECT_TRUE(in.at_end());
  EXPECT_EQ(read, stored);
  for (std::size_t s = 0; s < by_player.size(); ++s) EXPECT_EQ(read[s], by_player[s]) << "read season " << s;
  std::vector<KeptSeasons> parts(2);
  for (std::size_t s = 0; s < want.size(); ++s) ASSERT_TRUE(parts[s < 20 ? 1 - s % 2 : 1].push_back(want[s]));
  // The first part is odd seasons below 20, the second the rest: joined in order of parts.
  std::vector<KeptSeason> order;
  for (std::size_t s = 1; s < 20; s += 2) order.push_back(want[s]);
  for (std::size_t s = 0; s < want.size(); ++s) {
    if (s >= 20 || s % 2 == 0) order.push_back(want[s]);
  }
  const std::optional<KeptSeasons> joined = KeptSeasons::joined(std::move(parts));
  ASSERT_TRUE(joined);
  ASSERT_EQ(joined->size(), order.size());
  for (std::size_t s = 0; s < order.size(); ++s) EXPECT_EQ((*joined)[s], order[s]) << "joined season " << s;

  packed.clear();
  EXPECT_TRUE(packed.empty());
  EXPECT_EQ(packed.begin(), packed.end());
}

// A season of the n-th shape: n's base-3 digits are the widths of its first eleven counts.
KeptSeason of_shape(std::size_t n) {
  KeptSeason k = season(1, 2027);
  constexpr std::uint16_t kOfWidth[] = {0, 1, 300};
  for (std::size_t f = 0; f < 11; ++f, n /= 3) k.batting[f] = kOfWidth[n % 3];
  return k;
}

// A pack holds as many shapes as its heads can name; the next new one is refused and
// changes nothing, and parts that hold more between them are not joined.
TEST(KeptSeasons, RefuseAShapePastTheMost) {
  KeptSeasons packed;
  for (std::size_t n = 0; n < KeptSeasons::kMostShapes; ++n) ASSERT_TRUE(packed.push_back(of_shape(n)));
  EXPECT_FALSE(packed.push_back(of_shape(KeptSeasons::kMostShapes)));
  EXPECT_TRUE(packed.push_back(of_shape(7)));
  ASSERT_EQ(packed.size(), KeptSeasons::kMostShapes + 1);
  EXPECT_EQ(packed[KeptSeasons::kMostShapes], of_shape(7));

  std::vector<KeptSeasons> parts(2);
  for (std::size_t n = 0; n <= KeptSeasons::kMostShapes; ++n) ASSERT_TRUE(parts[n % 2].push_back(of_shape(n)));
  EXPECT_FALSE(KeptSeasons::joined(std::move(parts)));
}

// A stored form whose head names a shape it does not hold, or whose pool is short, is
// not read.
TEST(KeptSeasons, RefuseADamagedForm) {
  KeptSeasons packed;
  for (std::size_t n = 0; n < 3; ++n) ASSERT_TRUE(packed.push_back(of_shape(n + 20)));
  FormWriter out;
  packed.write_form(out);
  std::vector<std::uint8_t> form = out.data();
  // Shape count (8), three shapes (24), head count (8), then the heads: the first's shape.
  std::vector<std::uint8_t> bad_shape = form;
  bad_shape[8 + 24 + 8 + 10] = 9;
  std::vector<std::uint8_t> short_pool = form;
  short_pool.pop_back();
  for (const std::vector<std::uint8_t>* bad : {&bad_shape, &short_pool}) {
    KeptSeasons read;
    FormReader in(*bad);
    EXPECT_FALSE(read.read_form(in));
    EXPECT_TRUE(read.empty());
  }
}

}  // namespace
}  // namespace hm::app
