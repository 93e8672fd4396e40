// Where a ball in play went, what kind it was and what became of it.
#pragma once

#include "engine/sim/pa_model.hpp"
#include "engine/sim/sim_game.hpp"

namespace hm::engine {

enum class BallType : std::uint8_t { ground, line, popup, fly };

struct BattedBall {
  PaOutcome outcome = PaOutcome::ground_out;
  Position zone = Position::SS;        // the fielder whose zone it went to
  BallType type = BallType::ground;
  bool infield_single = false;         // the ball stayed in the infield
  Position outfielder = Position::CF;  // for a hit to the outfield: where it went
  // Fielding credits for the zone's fielder, applied after the pitch count.
  double oaa = 0, range = 0, throwing = 0;
};

// Draws, in order: zone, type, hit; then by result the hit's kind and
// direction, or the fielding error, or (ground balls) beating the throw and
// the throwing error. Changes nothing in the game but the generator.
BattedBall field_ball(SimGame& game, const PaMix& mix);

}  // namespace hm::engine
