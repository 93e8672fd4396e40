// The fixed economics of facilities: build and renovation costs, build times, upkeep,
// stadium seats, ageing, ticket demand and what a next level earns back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/finance/facility_kind.hpp"

namespace hm::engine {

inline constexpr std::uint8_t kTopFacilityLevel = 5;
// A build dearer than this takes two years; cheaper ones and renovations take one.
inline constexpr std::int64_t kOneYearBuildLimit = 3'000'000;
// Ages at which a facility turns dated and worn, and at which a worn one first loses a level.
inline constexpr std::int64_t kDatedAge = 15;
inline constexpr std::int64_t kWornAge = 25;
inline constexpr std::int64_t kDecayAge = 30;
inline constexpr std::int64_t kDecayEvery = 5;
// Dollars each effective field level adds to the ticket price.
inline constexpr double kFieldTicketStep = 1.25;

enum class FacilityCondition : std::uint8_t { new_, good, dated, worn };

FacilityCondition facility_condition(std::int64_t age);
std::string_view condition_text(FacilityCondition c);  // "new", "good", "dated", "worn"

// The price of the build from level - 1 to level (1 to 5); 0 outside that range.
std::int64_t build_cost(FacilityKind kind, std::uint8_t level);
// 35 % of the current level's build cost, truncated.
std::int64_t renovation_cost(FacilityKind kind, std::uint8_t level);
// Years from the start of a build of `level` to the preseason it is ready at.
std::int64_t build_years(FacilityKind kind, std::uint8_t level);
// The sum over the built levels of each level's yearly share of its own cost; levels above
// 5 read as 5.
std::int64_t facility_upkeep(FacilityKind kind, std::uint8_t level);
// Seats per home game by stadium level; levels above 5 read as 5.
std::int64_t stadium_seats(std::uint8_t level);

// The first row of the kind, or level 0 and age 0 when the list has none.
FacilityRow facility_of(std::span<const FacilityRow> rows, FacilityKind kind);

// One season's gate as the books recorded it.
struct GateFigures {
  double demand = 0.0;        // fans who wanted a seat per home game
  double fans = 0.0;          // fans seated per home game
  double ticket_price = 0.0;  // dollars
  std::uint32_t home_games = 0;
};

// Fans per home game who want a seat: prestige clamped to 0..99, last season's share of
// games won, and the stadium's condition.
double ticket_demand(std::int64_t prestige, double win_share, FacilityCondition stadium);

// Fans per home game, of `demand` wanting a seat, seated in the seats the stadium's level
// after `level` adds.
double added_seat_fans(double demand, std::uint8_t level);

// What the level after `level` adds to a season's gate, before the upkeep it adds; none for
// the kinds whose next level earns no money (all but stadium and field).
std::optional<std::int64_t> facility_gate_gain(FacilityKind kind, std::uint8_t level, const GateFigures& gate);

// What building the level after `level` would add to the yearly result: its gate gain less
// the upkeep it adds; none where facility_gate_gain has none.
std::optional<std::int64_t> facility_payback(FacilityKind kind, std::uint8_t level, const GateFigures& gate);

}  // namespace hm::engine
