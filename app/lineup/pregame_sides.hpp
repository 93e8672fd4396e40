// Both teams of one game as they would take the field today, with the user's pick of
// starter and batting order applied to his own team.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/game_state/todays_game.hpp"
#include "app/lineup/lineup_card.hpp"
#include "engine/sim/side.hpp"

namespace hm::app {

// The user's pick for today's game; none leaves the choice to the staff.
struct Pregame {
  std::optional<std::int64_t> starter;
  std::optional<std::vector<Slot>> order;

  bool operator==(const Pregame&) const = default;
};

// An object with `starter` and `order` (each may be missing or null; other keys are
// skipped), or an array of exactly those two values. Throws ArgTypeError.
Pregame read_pregame(const boost::json::value& v);

// Away first, then home.
using SidePair = std::array<engine::Side, 2>;

// Reads the two rosters, their saved cards and the last week's workload, then builds the
// away Side and the home Side; the pick (when given) applies to the user's program only.
// Fixed messages: "no roster", "he isn't on your roster", the lineup checks, and the
// staff's "<school> has fewer than nine hitters" / "<school> has no pitcher".
SidePair build_pregame_sides(SQLite::Database& db, const GameRow& row, const TodayGame& game,
                             std::int64_t user_program, const Pregame* pick);

// 1 when the user's program is at home, else 0.
std::uint8_t user_side_of(const TodayGame& game, std::int64_t user_program);

// "he isn't on your staff" when the pick names a starter the user's Side does not start.
void check_picked_starter(const SidePair& sides, std::uint8_t user_side, const Pregame* pick);

}  // namespace hm::app
