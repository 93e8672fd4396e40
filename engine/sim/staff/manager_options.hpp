// What a managed game shows where it stopped: both teams, the odds of the
// matchups the user may choose among, his legal calls and the staff's advice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/sim/sim_game.hpp"
#include "engine/sim/staff/matchup_odds.hpp"

namespace hm::engine {

struct PitcherNow {
  std::int64_t id = 0;
  std::uint32_t pitches = 0;
  std::uint32_t budget = 0;
  double fatigue = 0;  // in rating points, as the plate appearance uses it

  bool operator==(const PitcherNow&) const = default;
};

struct SideState {
  std::array<std::pair<std::int64_t, Position>, kSlots> lineup{};  // by batting slot
  std::uint8_t next_slot = 0;
  std::vector<std::int64_t> bench;    // bench hitters not yet used, in bench order
  std::vector<std::int64_t> bullpen;  // relievers not yet used, in bullpen order
  PitcherNow pitcher;
  std::vector<std::uint8_t> line_score;
  std::uint32_t runs = 0, hits = 0, errors = 0;
  std::vector<GameBattingLine> batting;    // by slot, as build_batting_lines
  std::vector<GamePitchingLine> pitching;  // in order of entry

  bool operator==(const SideState&) const = default;
};

struct PlayerOdds {
  std::int64_t id = 0;
  PaOdds odds;

  bool operator==(const PlayerOdds&) const = default;
};

struct ManagerOptions {
  bool paused = false;  // false once the game is over
  std::uint8_t inning = 1;
  bool top = true;
  std::uint8_t outs = 0;
  std::array<std::optional<std::int64_t>, 3> runners{};
  std::array<SideState, 2> sides;  // away, home
  std::vector<Play> plays;
  std::vector<Substitution> subs;
  // The rest only while paused.
  std::optional<PaOdds> odds;          // the batter due up against the pitcher on the mound
  std::vector<PlayerOdds> bench_odds;  // the user bats: each unused bench hitter in his place
  std::vector<PlayerOdds> pen_odds;    // the user fields: the batter against each unused reliever
  std::vector<PlayCall> calls;
  std::optional<Action> advice;

  bool operator==(const ManagerOptions&) const = default;
};

// For a game stopped at a pause (game.stop set and paused) or ended. No
// draws; the game is not changed.
ManagerOptions manager_options(const SimGame& game);

// What the staff would do in the user's place at the pause, or none.
std::optional<Action> staff_advice(const SimGame& game);

}  // namespace hm::engine
