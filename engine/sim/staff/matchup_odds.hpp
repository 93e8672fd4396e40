// The odds the staff shows for one batter against one pitcher.
#pragma once

#include <span>

#include "engine/sim/pa_model.hpp"
#include "engine/sim/side.hpp"

namespace hm::engine {

// Chances that the batter reaches base (walk, hit by pitch, home run, hit or
// error), strikes out, or homers in one plate appearance.
struct PaOdds {
  double reach = 0;
  double k = 0;
  double hr = 0;

  bool operator==(const PaOdds&) const = default;
};

// The plate appearance of `mix` in expectation, the ball in play fielded by
// an average fielder everywhere. No draws.
PaOdds matchup_summary(const PaMix& mix);

// The mean odds of the hitters against a pitcher who has not yet thrown in
// the game (fatigue from his readiness alone); all zeros for no hitters.
PaOdds average_lineup_odds(std::span<const Hitter> hitters, const Pitcher& pitcher, bool home);

// The fatigue of a pitcher not yet in the game: what he lacks in readiness.
double rest_fatigue(const Pitcher& pitcher);

}  // namespace hm::engine
