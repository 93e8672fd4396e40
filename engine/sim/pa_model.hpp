// Batter-against-pitcher outcome weights and pitcher fatigue.
#pragma once

#include <cstdint>

#include "engine/sim/game_records.hpp"
#include "engine/sim/side.hpp"

namespace hm::engine {

// (x - 50) / 10: a rating as standard steps from average.
constexpr double primed(double rating) { return (rating - 50.0) / 10.0; }

struct PaMix {
  double k = 0;           // strikeout weight
  double bb = 0;          // walk weight
  double hbp = 0;         // hit-by-pitch weight
  double hr = 0;          // home-run weight
  double hit = 0;         // the batter's hit factor on balls in play
  double speed = 0;       // the batter's speed'
  double double_in = 0;   // share of doubles among hits down the lines on the ground
  double double_out = 0;  // share of doubles among hits to the outfield
  double triple = 0;      // share of triples among hits to the outfield
  double ground = 0;      // weight factor of the four infield zones
  double air = 0;         // weight factor of the three outfield zones
};

enum class PaOutcome : std::uint8_t {
  strikeout,
  walk,
  hit_by_pitch,
  single,
  double_,
  triple,
  home_run,
  ground_out,
  fly_out,
  line_out,
  reached_on_error,
};

// Fatigue points of the pitcher on this line: past his budget less 20, half a
// point a pitch, plus what he lacked in readiness; at most 25.
double pitcher_fatigue(const GamePitchingLine& line);

// Pure; no draws. `home` is true when the batter's team is the home team.
PaMix pa_probabilities(const Hitter& batter, const Pitcher& pitcher, double fatigue, bool home);

}  // namespace hm::engine
