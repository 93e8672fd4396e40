/*
 * Checks how a program changes its assistant coaches from its yearly net, and how the shared
 * market list is kept. plan_staffing answers with ids to release and ids to hire: a loss leads to
 * releases, a surplus to hires or to one exchange. The market functions then edit a list ordered
 * by rating, best first. The planning cases fix both the choice and the order of the ids.
 */
#include "engine/finance/staffing.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hm::engine {
namespace {


TEST(Staffing, DeficitReleasesTheDearestBeyondThree) {
  const std::vector<AssistantEntry> staff = {
      {1, 50, 90'000}, {2, 50, 120'000}, {3, 50, 120'000}, {4, 50, 60'000}, {5, 50, 200'000}};
  const std::vector<MarketEntry> market = {{9, 90, 10}};
  const StaffingMoves moves = plan_staffing(-1, Persona::frugal, staff, market);
  // Coach 5 is the dearest; 2 and 3 tie at 120,000 and 2 goes first. Two releases bring the staff
  // down to three, where they stop.
  EXPECT_EQ(moves.releases, (std::vector<std::int64_t>{5, 2}));
  // A loss blocks hiring even when a coach rated 90 asks just 10.
  EXPECT_TRUE(moves.hires.empty());

  const std::vector<AssistantEntry> three(staff.begin(), staff.begin() + 3);
  const StaffingMoves none = plan_staffing(-1, Persona::win_now, three, market);
  EXPECT_TRUE(none.releases.empty());
  EXPECT_TRUE(none.hires.empty());
}

TEST(Staffing, SurplusHiresTheFirstCoachesThatFit) {
  const std::vector<AssistantEntry> staff = {{1, 50, 100'000}, {2, 52, 100'000}, {3, 55, 100'000}};
  const std::vector<MarketEntry> market = {{10, 80, 311'000}, {11, 70, 250'000}, {12, 60, 186'000}, {13, 40, 95'000}};
  // win_now: 500,000 to spend, two places.
  const StaffingMoves moves = plan_staffing(2'000'000, Persona::win_now, staff, market);
  // Coach 10 leaves 189,000 of the 500,000, so coach 11 at 250,000 is passed over and coach 12 at
  // 186,000 still fits. The search goes on after a coach who is too dear.
  EXPECT_EQ(moves.hires, (std::vector<std::int64_t>{10, 12}));
  EXPECT_TRUE(moves.releases.empty());
}

TEST(Staffing, ExchangesTheWeakestForAClearlyBetterCoach) {
  const std::vector<AssistantEntry> staff = {{1, 60, 100'000}, {2, 45, 80'000}, {3, 45, 70'000}, {4, 70, 100'000}};
  // builder at its target of 4: 150,000 to spend; coach 20 is only 7.9 better, coach 21 asks
  // 80,000 + 150,001, coach 22 fits.
  const std::vector<MarketEntry> market = {{20, 52.9, 90'000}, {21, 60, 230'001}, {22, 53, 230'000}, {23, 54, 1}};
  const StaffingMoves moves = plan_staffing(1'000'000, Persona::builder, staff, market);
  EXPECT_EQ(moves.releases, (std::vector<std::int64_t>{2}));
  // Coach 22 meets both limits exactly: 53 is 8 above 45, and 230,000 is the released 80,000 plus
  // 150,000. Coach 23 is better and cheaper but stands later in the list, and the first match
  // wins.
  EXPECT_EQ(moves.hires, (std::vector<std::int64_t>{22}));
}

TEST(Staffing, ANetOfZeroOnlyTradesAtNoExtraCost) {
  const std::vector<AssistantEntry> staff = {{1, 40, 95'000}};
  // With nothing to spend, the new coach may ask no more than the released one earned; one dollar
  // above is refused.
  const std::vector<MarketEntry> dear = {{5, 70, 95'001}};
  EXPECT_TRUE(plan_staffing(0, Persona::frugal, staff, dear).hires.empty());
  const std::vector<MarketEntry> even = {{5, 70, 95'000}};
  const StaffingMoves moves = plan_staffing(0, Persona::frugal, staff, even);
  EXPECT_EQ(moves.releases, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(moves.hires, (std::vector<std::int64_t>{5}));
}

TEST(Staffing, ReleasedCoachesReturnAfterEqualMeans) {
  std::vector<MarketEntry> market = {{1, 60, 0}, {2, 50, 0}, {3, 40, 0}};
  return_to_market(market, {9, 50, 0});
  return_to_market(market, {8, 99, 0});
  return_to_market(market, {7, 10, 0});
  std::vector<std::int64_t> ids;
  for (const MarketEntry& e : market) ids.push_back(e.id);
  // Coach 9 ties with coach 2 at 50 and lands behind him, while 8 and 7 cover insertion at the
  // front and at the end.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{8, 1, 2, 9, 3, 7}));
  take_from_market(market, 2);
  // An id that is not listed leaves the market as it is, so five of the six entries remain.
  take_from_market(market, 404);
  EXPECT_EQ(market.size(), 5U);
}

}  // namespace
}  // namespace hm::engine
