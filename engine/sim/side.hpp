// A team as it takes the field for one game, and the records it carries.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/position.hpp"

namespace hm::engine {

// A pitcher's workload state on one game day. Field order is the JSON order.
struct Readiness {
  std::uint8_t percent = 100;
  std::uint32_t pitches_7_days = 0;
  std::uint8_t consecutive_days = 0;
  bool pitched_today = false;
  bool start_available = true;
  bool relief_available = true;
  std::uint8_t start_ready_in = 0;
  std::uint8_t relief_ready_in = 0;

  bool operator==(const Readiness&) const = default;
};

// Indices into Hitter::ratings.
struct HitterRating {
  static constexpr std::size_t contact = 0, power = 1, eye = 2, speed = 3, c_glove = 4,
                               if_glove = 5, of_glove = 6, arm = 7;
};
// Indices into Pitcher::ratings.
struct PitcherRating {
  static constexpr std::size_t stamina = 0, fastball = 1, offspeed = 2, control = 3, iq = 4;
};

// Ratings are whole points (20 to 80); in a Side built for a game they are
// already lowered by the day's fatigue, so they may be fractional.
struct Hitter {
  std::int64_t id = 0;
  Position listed = Position::DH;
  Hand bats = Hand::R;
  std::array<double, 8> ratings{};
  std::uint8_t condition = 100;

  bool operator==(const Hitter&) const = default;
};

struct Pitcher {
  std::int64_t id = 0;
  Position listed = Position::SP;
  Hand throws = Hand::R;
  std::array<double, 5> ratings{};
  Readiness readiness;

  bool operator==(const Pitcher&) const = default;
};

struct LineupEntry {
  Hitter hitter;
  Position position = Position::DH;  // where he fields in this game

  bool operator==(const LineupEntry&) const = default;
};

// The simulation borrows a Side for one game and never changes it.
struct Side {
  std::vector<LineupEntry> lineup;  // batting order; nine entries
  Pitcher starter;
  std::vector<Pitcher> bullpen;  // order of preference: 0 closer, 1 setup man
  std::vector<Hitter> bench;

  bool operator==(const Side&) const = default;
};

}  // namespace hm::engine
