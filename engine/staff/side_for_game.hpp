// The staff fills out a team for one game: starter, bullpen order, the nine
// and the bench, from the saved card (if any) and the day's readiness and
// condition.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "engine/sim/side.hpp"
#include "engine/staff/day_lineup.hpp"
#include "engine/staff/lineup_types.hpp"
#include "engine/staff/roster_shortage.hpp"

namespace hm::engine {

// The Side, or what the roster lacks to field one. `regular_season` turns the
// rotation by weekday; otherwise the freshest good starter goes. A
// `starter_pick` of one of the roster's pitchers starts him instead (any
// other id is ignored); an `order_pick` replaces the day's lineup as given.
// Same inputs, same Side; no draws.
std::variant<Side, RosterShortage> ai_side_for_game(
    const GameRoster& roster, const CheckedCard* card, const PitchLogs& pitch_logs,
    const AppearanceLists& appearances, std::int32_t day, bool regular_season,
    std::optional<std::int64_t> starter_pick,
    std::optional<std::span<const LineupSlot>> order_pick);

// The rotation slot of a regular-season day: Friday 0, Saturday 1, Sunday 2,
// Monday to Thursday 3 (day 0 is a Monday).
std::size_t weekday_rotation_slot(std::int32_t day);

}  // namespace hm::engine
