/*
 * Checks two linked decisions: whether one facility can be built or renovated, and how a program's
 * yearly budget is split around such a project. The first tests hand can_afford_facility a context
 * of facility rows, yearly net, seat demand and busy kinds. The later ones pass similar data to
 * plan_program_budget and compare what it chose and allotted. Many amounts sit right at a limit,
 * so a changed rate or rounding shows up as a failure.
 */
#include "engine/finance/budget_plan.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hm::engine {
namespace {

using K = FacilityKind;

// One age applies to all five rows, so a test that needs mixed ages writes its rows out by hand.
std::vector<FacilityRow> levels(std::uint8_t stadium, std::uint8_t clubhouse, std::uint8_t indoor,
                                std::uint8_t dev_center, std::uint8_t field, std::int64_t age = 0) {
  return {{age, stadium, K::stadium}, {age, clubhouse, K::clubhouse}, {age, indoor, K::indoor},
          {age, dev_center, K::dev_center}, {age, field, K::field}};
}

// Level 0 seats 1,500, so a demand of 2,000 leaves 500 fans without a seat, half of the 1,000 that
// level 1 adds. One fan fewer and the build is refused, though the net is ample.
TEST(CanAffordFacility, StadiumBuildsNeedHalfTheNewSeatsWanted) {
  const auto rows0 = levels(0, 5, 5, 5, 5);
  const AffordContext want_1999{rows0, 10'000'000, 1'999.0, {}};
  const AffordContext want_2000{rows0, 10'000'000, 2'000.0, {}};
  EXPECT_FALSE(can_afford_facility(want_1999, K::stadium, false));
  EXPECT_TRUE(can_afford_facility(want_2000, K::stadium, false));

  const auto rows4 = levels(4, 5, 5, 5, 5);
  EXPECT_FALSE(can_afford_facility({rows4, 10'000'000, 9'999.0, {}}, K::stadium, false));
  EXPECT_TRUE(can_afford_facility({rows4, 10'000'000, 10'000.0, {}}, K::stadium, false));
}

TEST(CanAffordFacility, BuildsMustFitTheNetAndNeverTheTopLevel) {
  const auto rows = levels(5, 5, 5, 3, 5);
  // dev_center 3 -> 4: 140,000 - 70,000 renovation reserve + 360,000 upkeep.
  EXPECT_FALSE(can_afford_facility({rows, 429'999, 0.0, {}}, K::dev_center, false));
  EXPECT_TRUE(can_afford_facility({rows, 430'000, 0.0, {}}, K::dev_center, false));
  // The field is already at level 5, so even a huge net has nothing to build.
  EXPECT_FALSE(can_afford_facility({rows, 100'000'000, 0.0, {}}, K::field, false));
  const std::vector<FacilityKind> busy = {K::dev_center};
  // This net was enough just above; a project already running on the same kind is what refuses it.
  EXPECT_FALSE(can_afford_facility({rows, 430'000, 0.0, busy}, K::dev_center, false));
}

TEST(CanAffordFacility, RenovationsOnlyOfOldBuiltIdleFacilities) {
  const auto young = levels(3, 3, 3, 3, 3, 14);
  const auto dated = levels(3, 3, 3, 3, 0, 15);
  EXPECT_FALSE(can_afford_facility({young, 0, 0.0, {}}, K::stadium, true));
  // Age 15 is the first to qualify, and the negative net shows that a renovation is not held to
  // the yearly net as a build is.
  EXPECT_TRUE(can_afford_facility({dated, -1'000'000, 0.0, {}}, K::stadium, true));
  EXPECT_FALSE(can_afford_facility({dated, 0, 0.0, {}}, K::field, true));  // nothing built
  const std::vector<FacilityKind> busy = {K::stadium};
  EXPECT_FALSE(can_afford_facility({dated, 0, 0.0, busy}, K::stadium, true));
  EXPECT_FALSE(can_afford_facility({{}, 0, 0.0, {}}, K::stadium, true));  // no row at all
}

TEST(PlanProgramBudget, NegativeNetStillGetsExtrasAboveTheCushion) {
  const auto rows = levels(5, 5, 5, 5, 5);
  // Nothing to build or renovate: frugal floor 6,000,000, a fifth of the 1,000,000 above it.
  const BudgetPlan plan = plan_program_budget(Persona::frugal, -100, 7'000'000, 0.0, rows, {});
  // The 200,000 is split 0.2 : 0.15 into 114,285.7 and 85,714.3, and the fractions are dropped.
  // The negative net takes nothing away from these shares.
  EXPECT_EQ(plan, (BudgetPlan{114'285, 85'714, K::stadium, ProjectChoice::none}));
}

TEST(PlanProgramBudget, ChoosesTheFirstAffordableProjectAndSpendsAFifthOfTheRest) {
  const auto rows = levels(5, 5, 5, 5, 0);
  // 200,000 + 150,000 from the net; the field (250,000 x 2 margin) fits; extra =
  // (9,650,000 - 6,000,000 - 250,000) / 5 = 680,000 by the shares 0.2 : 0.15.
  const BudgetPlan plan = plan_program_budget(Persona::frugal, 1'000'000, 10'000'000, 0.0, rows, {});
  EXPECT_EQ(plan, (BudgetPlan{588'571, 441'428, K::field, ProjectChoice::build}));
}

TEST(PlanProgramBudget, SavesTowardAWantedProjectItCannotAffordYet) {
  const auto rows = levels(5, 5, 5, 3, 5);
  // win_now: 200,000 + 175,000; the dev_center build costs 6,000,000 x 1.3 > 4,625,000 left,
  // so the cushion is 7,800,000 rather than the 1,500,000 floor and nothing extra is spent.
  const BudgetPlan plan = plan_program_budget(Persona::win_now, 500'000, 5'000'000, 0.0, rows, {});
  EXPECT_EQ(plan, (BudgetPlan{200'000, 175'000, K::stadium, ProjectChoice::none}));
}

TEST(PlanProgramBudget, AllocationsShrinkToTheReserves) {
  const auto rows = levels(5, 5, 5, 5, 5);
  const BudgetPlan plan = plan_program_budget(Persona::builder, 4'000'000, 800'000, 0.0, rows, {});
  // 1,000,000 + 600,000 scaled by 0.5.
  EXPECT_EQ(plan, (BudgetPlan{500'000, 300'000, K::stadium, ProjectChoice::none}));
}

TEST(PlanProgramBudget, RenovatesWornBeforeDatedAndHighestLevelFirst) {
  std::vector<FacilityRow> rows = {{20, 4, K::stadium}, {26, 1, K::clubhouse}, {30, 2, K::indoor},
                                   {3, 5, K::dev_center}, {3, 5, K::field}};
  const BudgetPlan worn = plan_program_budget(Persona::builder, 0, 50'000'000, 0.0, rows, {});
  EXPECT_EQ(worn.project, ProjectChoice::renovation);
  // Clubhouse (26 years) and indoor (30) are both worn, and indoor has the higher level, 2 against
  // 1. The stadium's level 4 does not help it, because at 20 years it is merely dated.
  EXPECT_EQ(worn.kind, K::indoor);
  const std::vector<FacilityKind> busy = {K::indoor, K::clubhouse};
  const BudgetPlan dated = plan_program_budget(Persona::builder, 0, 50'000'000, 0.0, rows, busy);
  EXPECT_EQ(dated.project, ProjectChoice::renovation);
  EXPECT_EQ(dated.kind, K::stadium);
}

}  // namespace
}  // namespace hm::engine
