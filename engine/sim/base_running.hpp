// How each plate-appearance outcome moves the runners and records outs.
#pragma once

#include <cstdint>

#include "engine/sim/ball_in_play.hpp"
#include "engine/sim/sim_game.hpp"

namespace hm::engine {

enum class TryResult : std::uint8_t { held, advanced, out };

// A runner's try for one more base on a hit or a fly. `others` is the base sum
// of the other runners, `hold` and `target` are bases (4 is home). Draws one
// uniform for the send and, when sent, one for the throw; credits the
// outfielder's arm and on an out records it with the assist and putout.
TryResult try_extra_base(SimGame& game, double runner_speed, Position outfielder, double send_rate,
                         double throw_factor, int others, int hold, int target);

// The batter as a new runner, charged to the current pitcher.
Runner batter_runner(const SimGame& game, std::uint32_t batter_line, double speed, bool earned);

// Forced runners advance one base and the batter takes first; a forced run
// has the batter's RBI.
void force_advance(SimGame& game, std::uint32_t batter_line, const Runner& batter);

// Moves the runners for an outcome of a regular plate appearance (already
// counted) and returns the event to record. `ball` is the batted ball for
// outcomes in play.
PlayEvent handle_outcome(SimGame& game, PaOutcome outcome, const BattedBall& ball,
                         std::uint32_t batter_line, const Runner& batter);

}  // namespace hm::engine
