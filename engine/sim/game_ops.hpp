// The small operations every event of a game is built from.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/sim/sim_game.hpp"

namespace hm::engine {

// Recomputes slot_at and the catcher values after a lineup or position change.
void refresh_fielding(SimSide& side);

// Adds to the line of the fielder at `at` (nothing when nobody plays there)
// and the runs to the def of the side's current pitcher.
void credit_fielder(SimSide& side, Position at, double oaa, double rng, double arm);

void add_putout(SimSide& side, Position at);
void add_assist(SimSide& side, Position at);

// Ignored once the game is over unless all_runs_count is set.
void score_run(SimGame& game, const Runner& runner, bool rbi, std::uint32_t batter_line);

void record_out(SimGame& game);

// Assist for the fielder at `fielder` unless he is the first baseman, putout
// for the first baseman, then the out.
void retire_at_first(SimGame& game, Position fielder);

// Records the current event as a Play and starts the next one. The batter's
// line is none for steals and wild pitches, which have no batter move.
void move_runners(SimGame& game, std::int64_t batter, std::optional<std::uint32_t> batter_line,
                  PlayEvent event, std::uint8_t outs_before, std::uint32_t runs_before);

void substitute_player(SimGame& game, std::uint8_t side, std::uint8_t slot, std::size_t bench_index,
                       Position position, Entered kind);

void bring_in_reliever(SimGame& game, std::uint8_t side, std::size_t bullpen_index);

// Budgets are rounded and kept within an unsigned 32-bit count.
std::uint32_t pitch_budget(double value);

// The pitches a pitcher is expected to throw in this game, as the starter or in relief:
// round((stamina + 45) x f) and round((0.6 x stamina + 10) x f), f = 0.4 + 0.6 x readiness
// percent / 100.
std::uint32_t start_limit(const Pitcher& p);
std::uint32_t relief_limit(const Pitcher& p);

// The calls the user may make now; empty without a user side.
std::vector<PlayCall> legal_calls(const SimGame& game);

}  // namespace hm::engine
