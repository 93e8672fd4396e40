// A hitter's condition on a game day from the games he played in the week
// before: catching costs most, DH least, and days in a row add up.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/position.hpp"

namespace hm::engine {

// One game a hitter played.
struct Appearance {
  std::int32_t day = 0;
  std::uint8_t load = 100;           // the game's workload factor in per cent, 50 to 150
  std::optional<Position> position;  // of his batting line; none when it had none
  bool started = true;               // in the starting lineup, not a substitute

  bool operator==(const Appearance&) const = default;
};

// The appearance with its load factor: 50 + range(0, 100) of a generator
// seeded from (save seed, hitter-workload tag, game id, player id), so the
// same game and player always weigh the same. Two generator steps or more.
Appearance appearance_load(std::int32_t day, std::optional<Position> position, bool started,
                           std::uint64_t save_seed, std::int64_t game_id, std::int64_t player_id);

// The load points of one appearance: its factor times the base load (C 30,
// DH or none 6, elsewhere 12; a substitute a third of that), over 100.
double appearance_points(const Appearance& a);

// 0 to 100 on `day`: each of the six days back forgives 12 points of that
// day's load, the day itself none, and every day of a streak after the first
// costs 5. Appearances after `day` or more than six days before it count
// for nothing.
std::uint8_t hitter_condition(std::span<const Appearance> appearances, std::int32_t day);

}  // namespace hm::engine
