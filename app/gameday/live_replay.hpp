// Replaying the user's game from the save's seed, its Sides and the actions so far.
#pragma once

#include <vector>

#include "app/lineup/pregame_sides.hpp"
#include "engine/sim/replay.hpp"

namespace hm::app {

// The replayed game at its stop; a refused action (or actions left after the end) is the
// fixed message the game gives.
engine::ReplayedGame replay_todays_game(const GameRow& row, const TodayGame& game,
                                        const SidePair& sides, std::uint8_t user_side,
                                        std::vector<engine::Action> actions,
                                        engine::PlayUntil until);

}  // namespace hm::app
