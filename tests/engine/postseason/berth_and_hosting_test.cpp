/*
 * Checks two postseason rules on small tables: whether a team has clinched, lost or still contests
 * a place, and which seed may host. berth_status judges all lines of a standing together, while
 * the hosting rule is tested first for one facility and then as a reordering of four seeds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/panic.hpp"
#include "engine/postseason/berth_status.hpp"
#include "engine/postseason/hosting_standard.hpp"

namespace hm::engine {
namespace {

using ::testing::ElementsAre;
using B = BerthStatus;

TEST(BerthStatus, Cases) {
  struct Case {
    const char* what;
    std::vector<BerthLine> lines;
    std::size_t berths;
    std::vector<BerthStatus> expected;
  };
  const std::vector<BerthLine> fresh(5, BerthLine{0, 0, 10});
  // A line reads wins, losses, games left. In the tie case, 9-2 with one game left can still reach
  // 10-2, so neither team is settled. In the last case 5-5 with two left ends at 5-7 at worst,
  // which still beats 1-11 and the team without games.
  const Case cases[] = {
      {"no places: everyone out", {{9, 0, 0}, {0, 9, 0}}, 0, {B::out, B::out}},
      {"as many places as teams", {{0, 9, 0}, {9, 0, 0}}, 2, {B::clinched, B::clinched}},
      {"before any game, no more teams than places", fresh, 5, std::vector(5, B::clinched)},
      {"before any game, one team too many", fresh, 4, std::vector(5, B::alive)},
      {"possible tie blocks clinching", {{10, 2, 0}, {9, 2, 1}}, 1, {B::alive, B::alive}},
      {"settled standings",
       {{12, 0, 0}, {8, 4, 0}, {4, 8, 0}, {0, 12, 0}},
       2,
       {B::clinched, B::clinched, B::out, B::out}},
      {"a tie at the line keeps both alive",
       {{12, 0, 0}, {6, 6, 0}, {6, 6, 0}},
       2,
       {B::clinched, B::alive, B::alive}},
      {"no games at all has both cases 0",
       {{0, 0, 0}, {5, 5, 2}, {1, 11, 0}},
       1,
       {B::out, B::clinched, B::out}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(berth_status(c.lines, c.berths), c.expected);
  }
  EXPECT_TRUE(berth_status({}, 4).empty());
  EXPECT_EQ(berth_status_text(B::clinched), "clinched");
  EXPECT_EQ(berth_status_text(B::out), "out");
}

TEST(HostingStandard, StadiumAndAgeingField) {
  struct Case {
    NationalStage stage;
    HostFacilities f;
    bool hosts;
  };
  using S = NationalStage;
  // The numbers are stadium level, field level and field age. Age raises the field level needed:
  // level 2 passes at age 14 but not at 15, level 3 passes at 20 but not at 25, and level 4 still
  // passes at 30.
  const Case cases[] = {
      {S::regional, {2, 2, 0}, true},   {S::regional, {1, 5, 0}, false},
      {S::super, {2, 5, 0}, false},     {S::super, {3, 2, 14}, true},
      {S::regional, {2, 3, 20}, true},  {S::regional, {2, 2, 15}, false},
      {S::regional, {2, 3, 25}, false}, {S::regional, {4, 4, 30}, true},
      {S::regional, {4, 0, 40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.f.stadium_level << "/" << c.f.field_level << "/" << c.f.field_age);
    EXPECT_EQ(meets_hosting_standard(c.stage, c.f), c.hosts);
  }
  // The cws stage has no hosting answer, so even top facilities throw.
  EXPECT_THROW(meets_hosting_standard(S::cws, {5, 5, 0}), InternalError);
}

TEST(HostingStandard, SeedTwoHostsOnlyWhenSeedOneCannot) {
  const std::vector<std::int64_t> seeds = {1, 2, 3, 4};
  auto hosts = [](std::vector<std::int64_t> able) {
    // The list is captured by copy, because the returned predicate outlives the parameter.
    return [able](std::int64_t p) { return std::find(able.begin(), able.end(), p) != able.end(); };
  };
  EXPECT_THAT(apply_hosting_standard(seeds, hosts({1, 2})), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(apply_hosting_standard(seeds, hosts({2})), ElementsAre(2, 1, 3, 4));
  // Seeds 3 and 4 are never moved up, so the order stays as it was.
  EXPECT_THAT(apply_hosting_standard(seeds, hosts({3, 4})), ElementsAre(1, 2, 3, 4));
  // Seed 2 is not asked when seed 1 may host.
  std::vector<std::int64_t> asked;
  apply_hosting_standard(seeds, [&](std::int64_t p) {
    asked.push_back(p);
    return true;
  });
  EXPECT_THAT(asked, ElementsAre(1));
}

}  // namespace
}  // namespace hm::engine
