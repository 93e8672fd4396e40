/*
 * Keeps the price, upkeep and seat tables of facilities and computes costs, ticket demand and the
 * yearly return of a next level from them. Upkeep and renovation are percentages of the build
 * prices, so changing a price moves them too. Payback joins the two sides: the extra gate money
 * from seats or ticket price, less the extra upkeep. The functions keep no state and work only
 * from the tables and their arguments.
 */
#include "engine/finance/facility_economics.hpp"

#include <algorithm>
#include <array>

#include "engine/finance/money.hpp"

namespace hm::engine {

namespace {

using LevelTable = std::array<std::int64_t, kTopFacilityLevel>;

// Rows follow the FacilityKind order, and the first column is the build to level 1, so lookups use
// level - 1.
constexpr std::array<LevelTable, kFacilityKindCount> kBuildCost = {{
    {1'200'000, 2'500'000, 5'000'000, 12'000'000, 20'000'000},  // stadium
    {600'000, 1'200'000, 2'400'000, 5'000'000, 7'500'000},      // clubhouse
    {750'000, 1'500'000, 3'000'000, 6'000'000, 9'000'000},      // indoor
    {750'000, 1'500'000, 3'000'000, 6'000'000, 9'000'000},      // dev_center
    {250'000, 600'000, 1'000'000, 2'500'000, 4'000'000},        // field
}};

// Yearly upkeep of each level, in percent of that level's build cost.
constexpr LevelTable kUpkeepOutdoor = {3, 3, 3, 5, 6};
constexpr LevelTable kUpkeepIndoor = {5, 5, 5, 6, 6};

// Unlike the cost table this one starts at level 0: a program with no built stadium still seats
// 1,500.
constexpr std::array<std::int64_t, kTopFacilityLevel + 1> kSeats = {1'500, 2'500, 4'000, 6'000, 8'500, 11'500};

constexpr std::int64_t kRenovationPercent = 35;
// Every dollar of ticket price above this is profit from one more seated fan.
constexpr double kSeatCost = 2.0;

std::uint8_t capped(std::uint8_t level) { return std::min(level, kTopFacilityLevel); }

const LevelTable& upkeep_percent(FacilityKind kind) {
  return kind == FacilityKind::stadium || kind == FacilityKind::field ? kUpkeepOutdoor : kUpkeepIndoor;
}

}  // namespace

// Tested from oldest to newest, so each limit belongs to the worse condition: 14 is good, 15
// dated, 24 dated, 25 worn.
FacilityCondition facility_condition(std::int64_t age) {
  if (age >= kWornAge) return FacilityCondition::worn;
  if (age >= kDatedAge) return FacilityCondition::dated;
  if (age >= 3) return FacilityCondition::good;
  return FacilityCondition::new_;
}

std::string_view condition_text(FacilityCondition c) {
  switch (c) {
    case FacilityCondition::new_: return "new";
    case FacilityCondition::good: return "good";
    case FacilityCondition::dated: return "dated";
    case FacilityCondition::worn: return "worn";
  }
  return "new";
}

std::int64_t build_cost(FacilityKind kind, std::uint8_t level) {
  // Level 0 must be turned away before the lookup, where level - 1 would fall outside the table.
  if (level < 1 || level > kTopFacilityLevel) return 0;
  return kBuildCost[index_of(kind)][level - 1];
}

// Levels above 5 are priced as 5, whereas build_cost alone would give 0. A level 3 stadium costs
// 35 % of 5,000,000, or 1,750,000.
std::int64_t renovation_cost(FacilityKind kind, std::uint8_t level) {
  return kRenovationPercent * build_cost(kind, capped(level)) / 100;
}

std::int64_t build_years(FacilityKind kind, std::uint8_t level) {
  // The limit itself still takes one year: a level 3 indoor facility costs exactly 3,000,000.
  return build_cost(kind, level) <= kOneYearBuildLimit ? 1 : 2;
}

std::int64_t facility_upkeep(FacilityKind kind, std::uint8_t level) {
  const LevelTable& percent = upkeep_percent(kind);
  std::int64_t sum = 0;
  // Each level adds its own percentage of its own price, truncated separately: a level 2 stadium
  // costs 36,000 + 75,000 = 111,000 a year.
  for (std::uint8_t l = 1; l <= capped(level); ++l) sum += percent[l - 1] * build_cost(kind, l) / 100;
  return sum;
}

std::int64_t stadium_seats(std::uint8_t level) { return kSeats[capped(level)]; }

FacilityRow facility_of(std::span<const FacilityRow> rows, FacilityKind kind) {
  for (const FacilityRow& r : rows) {
    if (r.kind == kind) return r;
  }
  return FacilityRow{0, 0, kind};
}

double ticket_demand(std::int64_t prestige, double win_share, FacilityCondition stadium) {
  const std::int64_t p = std::clamp<std::int64_t>(prestige, 0, 99);
  double factor = 1.0;
  switch (stadium) {
    case FacilityCondition::new_: factor = 1.1; break;
    case FacilityCondition::good: factor = 1.0; break;
    case FacilityCondition::dated: factor = 0.94; break;
    case FacilityCondition::worn: factor = 0.88; break;
  }
  const auto pd = static_cast<double>(p);
  // Prestige 50, half the games won and a good stadium give 1.0 x (2,750 + 500) = 3,250 fans; a
  // worn stadium lowers that to 2,860.
  return (win_share + 0.5) * (static_cast<double>(50 * p + 250) + 0.2 * pd * pd) * factor;
}

double added_seat_fans(double demand, std::uint8_t level) {
  const auto next = static_cast<std::uint8_t>(level + 1);
  // Demand of 3,250 at level 1 fills 750 of the added seats. At level 5 the next level reads as 5
  // again, so nothing is added.
  return std::max(std::min(demand, static_cast<double>(stadium_seats(next))) - static_cast<double>(stadium_seats(level)),
                  0.0);
}

std::optional<std::int64_t> facility_gate_gain(FacilityKind kind, std::uint8_t level, const GateFigures& gate) {
  const auto games = static_cast<double>(gate.home_games);
  if (kind == FacilityKind::stadium) {
    // 750 added fans over 30 games at a 10 dollar ticket bring 22,500 x 8 = 180,000.
    return round_money((gate.ticket_price - kSeatCost) * (added_seat_fans(gate.demand, level) * games));
  }
  // A better field adds no fans; it raises the price paid by those already seated.
  if (kind == FacilityKind::field) return round_money((games * gate.fans) * kFieldTicketStep);
  return std::nullopt;
}

std::optional<std::int64_t> facility_payback(FacilityKind kind, std::uint8_t level, const GateFigures& gate) {
  const std::optional<std::int64_t> gain = facility_gate_gain(kind, level, gate);
  if (!gain) return std::nullopt;
  const auto next = static_cast<std::uint8_t>(level + 1);
  // Negative when the added upkeep exceeds the gain. The build price is not deducted, as this is a
  // yearly figure.
  return *gain - (facility_upkeep(kind, next) - facility_upkeep(kind, level));
}

}  // namespace hm::engine
