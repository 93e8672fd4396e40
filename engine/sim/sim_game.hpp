// The state of one game in progress. Owned by the caller of the game loop.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/rng.hpp"
#include "engine/sim/game_records.hpp"
#include "engine/sim/side.hpp"

namespace hm::engine {

inline constexpr std::uint8_t kAway = 0;
inline constexpr std::uint8_t kHome = 1;
inline constexpr std::size_t kSlots = 9;
inline constexpr std::int8_t kNoSlot = -1;

struct Runner {
  std::uint32_t line = 0;     // his batting line in the batting side
  std::uint32_t pitcher = 0;  // responsible pitcher's line in the fielding side
  double speed = 0;           // speed rating
  bool earned = true;         // false when he reached on an error

  bool operator==(const Runner&) const = default;
};

// The last run that broke a tie.
struct LeadChange {
  std::uint8_t side = 0;
  std::uint32_t winner_line = 0;  // that side's pitcher when the run scored
  std::uint32_t loser_line = 0;   // the responsible pitcher of that run
};

struct Fielder {
  Hitter hitter;
  Position position = Position::DH;
};

struct SimSide {
  std::vector<GameBattingLine> lines;     // order of entry; 0 to 8 the starters
  std::vector<std::uint8_t> line_slot;    // parallel to lines
  std::array<Fielder, kSlots> fielders{};  // by batting slot
  std::array<std::uint32_t, kSlots> slot_line{};
  // By position C to DH: the slot now playing it, or kNoSlot. Kept in step
  // with fielders so zone lookups need no search.
  std::array<std::int8_t, kSlots> slot_at{};
  std::uint8_t next_slot = 0;
  std::vector<std::uint8_t> bench_used;
  std::vector<GamePitchingLine> pitching;  // the last one is on the mound
  std::vector<std::uint8_t> bullpen_used;
  std::vector<std::uint8_t> line_score;
  const Side* side = nullptr;  // borrowed, read-only for the whole game
  double catcher_arm = 0;
  double catcher_glove = 0;
  std::uint32_t staff_pinch_hits = 0;
  std::uint32_t late_defense_swaps = 0;
  std::uint32_t runs = 0, hits = 0, errors = 0;

  GamePitchingLine& current_pitcher() { return pitching.back(); }
  const GamePitchingLine& current_pitcher() const { return pitching.back(); }
  std::uint32_t current_pitcher_line() const {
    return static_cast<std::uint32_t>(pitching.size() - 1);
  }
  // The line of the fielder at a position, or none.
  GameBattingLine* fielder_line(Position p) {
    const std::int8_t slot = p <= Position::DH ? slot_at[index_of(p)] : kNoSlot;
    return slot == kNoSlot ? nullptr : &lines[slot_line[slot]];
  }
  const Fielder* fielder_at(Position p) const {
    const std::int8_t slot = p <= Position::DH ? slot_at[index_of(p)] : kNoSlot;
    return slot == kNoSlot ? nullptr : &fielders[slot];
  }
};

// Why play stopped before the game ended: a pause for the user, or a refused
// action with its message.
struct Stop {
  bool paused = true;
  std::string message;
};

struct SimGame {
  std::array<SimSide, 2> sides;  // kAway, kHome
  std::uint8_t inning = 1;
  std::uint8_t half = 0;  // 0 top: the away side bats
  std::uint8_t outs = 0;
  std::array<std::optional<Runner>, 3> bases{};
  std::array<std::optional<Runner>, 3> bases_before{};
  std::vector<std::uint32_t> scored;  // lines that scored during the current event
  std::vector<Play> plays;
  std::vector<Substitution> subs;
  std::optional<LeadChange> lead_change;
  std::optional<std::uint8_t> user_side;
  std::vector<Action> actions;
  std::size_t cursor = 0;
  PlayUntil until = PlayUntil::pause;
  std::optional<std::pair<std::uint8_t, std::uint8_t>> stop_point;
  std::optional<Stop> stop;
  bool first_pa_pending = false;
  bool run_rule = false;
  bool over = false;
  bool all_runs_count = false;
  std::optional<Position> pending_zone;
  std::uint32_t pending_pitches = 0;
  Rng* rng = nullptr;  // borrowed for the whole game

  SimSide& batting() { return sides[half]; }
  SimSide& fielding() { return sides[1 - half]; }
  const SimSide& batting() const { return sides[half]; }
  const SimSide& fielding() const { return sides[1 - half]; }
  std::uint8_t batting_index() const { return half; }
  std::uint8_t fielding_index() const { return static_cast<std::uint8_t>(1 - half); }
  std::uint8_t bases_mask() const {
    return static_cast<std::uint8_t>((bases[0] ? 1 : 0) | (bases[1] ? 2 : 0) | (bases[2] ? 4 : 0));
  }
};

}  // namespace hm::engine
