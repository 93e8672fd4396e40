// One step of the user's game in progress: replay it with the stored actions (and the new
// one), then store the longer action list, or, once the game is over, its result.
#pragma once

#include <optional>

#include "app/gameday/game_view.hpp"
#include "engine/sim/game_records.hpp"

namespace hm::app {

// "no game today", "the game hasn't started", the game's refusals, read and write errors.
// A paused game rewrites its action list with one statement; a finished one stores its
// result (plays kept), deletes the live record and advances the brackets in one
// transaction, so a failure leaves the record as it was.
GameView step_live_game(SQLite::Database& db, const std::optional<engine::Action>& action,
                        engine::PlayUntil until);

}  // namespace hm::app
