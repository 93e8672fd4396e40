/*
 * Pins the price tables and formulas of single facilities: upkeep, build and renovation costs,
 * seats, condition by age, ticket demand and the yearly gain of the next level. The later figures
 * build on the earlier ones, since a payback sets extra gate profit against the difference of two
 * upkeep sums. Levels and prestige outside their range are passed in on purpose to fix the
 * clamping.
 */
#include "engine/finance/facility_economics.hpp"

#include <gtest/gtest.h>

namespace hm::engine {
namespace {

using K = FacilityKind;

TEST(FacilityEconomics, UpkeepSumsEachBuiltLevelsShare) {
  struct Case {
    K kind;
    std::uint8_t level;
    std::int64_t upkeep;
  };
  // Upkeep accumulates: stadium level 2 is 36,000 for level 1 plus 75,000 for level 2. Level 0
  // costs nothing, and level 9 is charged like level 5.
  const Case cases[] = {
      {K::stadium, 0, 0},         {K::field, 0, 0},           {K::stadium, 1, 36'000},
      {K::stadium, 2, 111'000},   {K::stadium, 5, 2'061'000}, {K::stadium, 9, 2'061'000},
      {K::clubhouse, 3, 210'000}, {K::indoor, 4, 622'500},    {K::dev_center, 5, 1'162'500},
      {K::field, 4, 180'500},     {K::field, 5, 420'500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(facility_key(c.kind)) + " " + std::to_string(c.level));
    EXPECT_EQ(facility_upkeep(c.kind, c.level), c.upkeep);
  }
}

TEST(FacilityEconomics, CostsAndBuildTimes) {
  EXPECT_EQ(build_cost(K::stadium, 3), 5'000'000);
  // A renovation is 35% of the build cost of the current level: 0.35 x 3,000,000 for indoor level
  // 3.
  EXPECT_EQ(renovation_cost(K::indoor, 3), 1'050'000);
  EXPECT_EQ(renovation_cost(K::field, 1), 87'500);
  EXPECT_EQ(renovation_cost(K::clubhouse, 5), 2'625'000);
  // Exactly 3,000,000 is still a one-year build.
  EXPECT_EQ(build_years(K::indoor, 3), 1);
  EXPECT_EQ(build_years(K::dev_center, 4), 2);
  EXPECT_EQ(build_years(K::stadium, 3), 2);
  EXPECT_EQ(stadium_seats(0), 1'500);
  EXPECT_EQ(stadium_seats(5), 11'500);
  EXPECT_EQ(stadium_seats(7), 11'500);
}

TEST(FacilityEconomics, AgeBands) {
  struct Case {
    std::int64_t age;
    FacilityCondition condition;
  };
  // Each band is tested at its first and last age, so moving a limit by one year fails here.
  const Case bands[] = {{0, FacilityCondition::new_},   {2, FacilityCondition::new_},  {3, FacilityCondition::good},
                        {14, FacilityCondition::good},  {15, FacilityCondition::dated}, {24, FacilityCondition::dated},
                        {25, FacilityCondition::worn},  {40, FacilityCondition::worn}};
  for (const Case& c : bands) {
    SCOPED_TRACE(c.age);
    EXPECT_EQ(facility_condition(c.age), c.condition);
  }
  EXPECT_EQ(condition_text(FacilityCondition::new_), "new");
}

TEST(FacilityEconomics, TicketDemandClampsPrestige) {
  for (double win : {0.0, 0.5, 1.0}) {
    EXPECT_DOUBLE_EQ(ticket_demand(-5, win, FacilityCondition::good), ticket_demand(0, win, FacilityCondition::good));
    EXPECT_DOUBLE_EQ(ticket_demand(0, win, FacilityCondition::good), (win + 0.5) * 250.0);
    // A prestige of 150 is far out of range, and the worn stadium takes 12% off the demand.
    EXPECT_NEAR(ticket_demand(150, win, FacilityCondition::worn), (win + 0.5) * 7'160.2 * 0.88, 1e-9);
  }
  EXPECT_NEAR(ticket_demand(40, 0.5, FacilityCondition::new_), (2'250.0 + 320.0) * 1.1, 1e-9);
}

TEST(FacilityEconomics, PaybackOfTheNextLevel) {
  const GateFigures gate{5'000.0, 4'000.0, 10.0, 30};
  // These kinds bring nothing at the gate, so they give no payback figure at all.
  for (K k : {K::clubhouse, K::indoor, K::dev_center}) EXPECT_FALSE(facility_payback(k, 2, gate));
  // Stadium level 2 seats 4,000, level 3 6,000: 1,000 more fans a game at 8 dollars profit.
  EXPECT_EQ(facility_payback(K::stadium, 2, gate), 8 * 1'000 * 30 - (261'000 - 111'000));
  // Nobody wants the new seats: only the added upkeep is left.
  const GateFigures quiet{3'000.0, 3'000.0, 10.0, 30};
  EXPECT_EQ(facility_payback(K::stadium, 2, quiet), -(261'000 - 111'000));
  // The field's gain is 1.25 dollars a seated fan at every level.
  const std::int64_t gain = 30 * 4'000 * 5 / 4;
  EXPECT_EQ(facility_payback(K::field, 0, gate), gain - 7'500);
  // The gain stays at 150,000 while the upkeep step grows from 7,500 to 125,000, so the payback
  // falls from 142,500 to 25,000.
  EXPECT_EQ(facility_payback(K::field, 3, gate), gain - (180'500 - 55'500));
}

}  // namespace
}  // namespace hm::engine
