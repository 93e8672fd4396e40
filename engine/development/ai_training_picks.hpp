// The training picks of a program the user does not coach: its best players, one rating
// each, drawn by how much the rating counts and how much room it has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/development/growth.hpp"
#include "engine/position.hpp"
#include "engine/ratings.hpp"

namespace hm::engine {

class Rng;

struct TrainingCandidate {
  std::int64_t player_id = 0;
  Position position = Position::C;
  Ratings tenths;  // his position's set, in tenths
};

struct TrainingPick {
  std::int64_t player_id = 0;
  std::size_t rating = 0;  // index in his set
  friend bool operator==(const TrainingPick&, const TrainingPick&) = default;
};

// The first min(picks, candidates) by overall rating, best first (stable, so equal ones
// keep the candidates' order), each with one rating. A player whose ratings can all gain
// nothing that counts gets the rating of largest weight and costs no draw; every other
// player takes one uniform from `rng`.
std::vector<TrainingPick> choose_ai_training_picks(std::span<const TrainingCandidate> candidates,
                                                   std::int32_t picks, const GrowthTuning& tuning,
                                                   Rng& rng);

}  // namespace hm::engine
