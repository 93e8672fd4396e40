// A whole game: set-up, the half-innings under the game-end rules, and the
// result with decisions and box lines.
#pragma once

#include <vector>

#include "engine/rng.hpp"
#include "engine/sim/sim_game.hpp"

namespace hm::engine {

// A game the staff runs on both sides. `run_rule`: the 10-run rule from the
// 7th inning on (regular-season games). Every draw comes from `rng`, in the
// order of the plate appearances.
GameResult simulate_game(const Side& away, const Side& home, bool run_rule, Rng& rng);

// The side borrows `side` for the whole game.
SimSide setup_side(const Side& side);

// A new game at the first pitch, both sides set up (away first).
SimGame start_game(const Side& away, const Side& home, bool run_rule, Rng& rng);

// After a completed half-inning: whether the game is decided (home ahead
// after the top of the 9th or later, not tied after a later bottom) or ended
// by the 10-run rule from the 7th on.
bool game_ends_after_half(const SimGame& game);

// Plays half-innings until the game ends or play stops.
void run_game(SimGame& game);

GameResult finish_game(SimGame& game);

// By batting-order slot, within a slot in order of entry.
std::vector<GameBattingLine> build_batting_lines(const SimSide& side);
// In order of entry, the starter first.
std::vector<GamePitchingLine> build_pitching_lines(const SimSide& side);

}  // namespace hm::engine
