// What a simulated game records: box lines, plays, substitutions, the result.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/panic.hpp"
#include "engine/sim/side.hpp"

namespace hm::engine {

// Text forms in kPlayEventNames; the order is stored.
enum class PlayEvent : std::uint8_t {
  strikeout,
  walk,
  hit_by_pitch,
  single,
  double_,
  triple,
  home_run,
  ground_out,
  fielders_choice,
  double_play,
  fly_out,
  sac_fly,
  line_out,
  reached_on_error,
  stolen_base,
  caught_stealing,
  wild_pitch,
  sac_bunt,
  intentional_walk,
};
inline constexpr std::size_t kPlayEventCount = 19;

// How a player entered after the first pitch; none for a starter.
enum class Entered : std::uint8_t { pinch_hitter, pinch_runner, defense };

enum class Decision : std::uint8_t { W, L, S };

// One player in one game, batting and fielding.
struct GameBattingLine {
  std::int64_t player = 0;
  double oaa = 0, rng = 0, arm = 0, frm = 0;
  double fld = 0;  // every change of rng, arm or frm is added here too
  std::uint32_t pa = 0, ab = 0, r = 0, h = 0, doubles = 0, triples = 0, hr = 0, rbi = 0, bb = 0,
                so = 0, hbp = 0, sb = 0, cs = 0, sf = 0, sh = 0;
  std::uint32_t fo = 0;  // outs recorded while he fielded a position other than DH
  std::uint32_t po = 0, a = 0, e = 0;
  Position position = Position::DH;  // where he played when he entered
  std::optional<Entered> entered;

  bool operator==(const GameBattingLine&) const = default;
};

struct GamePitchingLine {
  std::optional<std::uint32_t> bullpen_index;  // none for the starter
  std::int64_t player = 0;
  double def = 0;  // fielding runs of the defence behind him
  std::uint32_t outs = 0, bf = 0, pitches = 0, h = 0, r = 0, er = 0, bb = 0, so = 0, hbp = 0,
                hr = 0;
  std::optional<Decision> decision;
  bool started = false;
  Pitcher pitcher;
  std::uint32_t budget = 0;  // pitches he is expected to throw
  std::int32_t lead_at_entry = 0;
  bool save_situation = false;

  bool operator==(const GamePitchingLine&) const = default;
};

// from: 0 the batter's box, 1 to 3 a base; to: 0 put out, 1 to 3 a base, 4 scored.
struct PlayMove {
  std::int64_t player = 0;
  std::uint8_t from = 0;
  std::uint8_t to = 0;

  bool operator==(const PlayMove&) const = default;
};

// At most three runners and the batter move on one event; kept inline so a
// play never allocates.
class PlayMoves {
 public:
  static constexpr std::size_t kCapacity = 4;

  void push_back(const PlayMove& move) {
    HM_ASSERT(size_ < kCapacity, "too many moves in one play");
    moves_[size_++] = move;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const PlayMove& operator[](std::size_t i) const { return moves_[i]; }
  const PlayMove* begin() const { return moves_.data(); }
  const PlayMove* end() const { return moves_.data() + size_; }
  void clear() { size_ = 0; }

  bool operator==(const PlayMoves& other) const {
    if (size_ != other.size_) return false;
    for (std::size_t i = 0; i < size_; ++i) {
      if (!(moves_[i] == other.moves_[i])) return false;
    }
    return true;
  }

 private:
  std::array<PlayMove, kCapacity> moves_{};
  std::size_t size_ = 0;
};

struct Play {
  std::uint8_t inning = 1;
  bool top = true;
  std::int64_t batter = 0;  // the runner who tried, for a steal
  std::int64_t pitcher = 0;
  PlayEvent event = PlayEvent::strikeout;
  std::uint8_t outs = 0;     // when the event began
  std::uint8_t runs = 0;     // scored on the event
  std::uint8_t bases = 0;    // occupied after: 1 first, 2 second, 4 third
  std::uint8_t pitches = 0;
  std::optional<Position> zone;
  PlayMoves moves;

  bool operator==(const Play&) const = default;
};

enum class SubstitutionKind : std::uint8_t { pitcher, pinch_hitter, pinch_runner, defense, switch_positions };

struct Substitution {
  std::size_t at = 0;  // plays recorded before the change
  std::uint8_t inning = 1;
  bool top = true;
  std::uint8_t team = 0;
  SubstitutionKind kind = SubstitutionKind::pitcher;
  std::int64_t player_in = 0;
  std::int64_t player_out = 0;
  std::optional<Position> position;  // none for a pitching change

  bool operator==(const Substitution&) const = default;
};

struct GameResult {
  std::vector<std::uint8_t> away_line_score, home_line_score;
  std::vector<GameBattingLine> away_batting, home_batting;
  std::vector<GamePitchingLine> away_pitching, home_pitching;
  std::vector<Play> plays;
  std::uint32_t away_runs = 0, home_runs = 0, away_hits = 0, home_hits = 0, away_errors = 0,
                home_errors = 0;

  bool operator==(const GameResult&) const = default;
};

enum class PlayCall : std::uint8_t { normal, bunt, steal, walk };
enum class PlayUntil : std::uint8_t { pause, half, end };

enum class ActionKind : std::uint8_t { pitcher, pinch_hit, pinch_run, defense, switch_positions, call, staff };

// One Game Day decision; only the fields of its kind mean anything:
// pitcher and pinch_hit {id}, pinch_run {base, id}, defense {id, out},
// switch {a, b}, call {call}, staff {}.
struct Action {
  ActionKind kind = ActionKind::staff;
  std::int64_t id = 0;
  std::uint64_t base = 0;  // 0 first, 1 second, 2 third
  std::int64_t out = 0;
  std::int64_t a = 0, b = 0;
  PlayCall call = PlayCall::normal;

  static Action pitcher(std::int64_t id) { return {ActionKind::pitcher, id, 0, 0, 0, 0, PlayCall::normal}; }
  static Action pinch_hit(std::int64_t id) { return {ActionKind::pinch_hit, id, 0, 0, 0, 0, PlayCall::normal}; }
  static Action pinch_run(std::uint64_t base, std::int64_t id) {
    return {ActionKind::pinch_run, id, base, 0, 0, 0, PlayCall::normal};
  }
  static Action defense(std::int64_t id, std::int64_t out) {
    return {ActionKind::defense, id, 0, out, 0, 0, PlayCall::normal};
  }
  static Action switch_positions(std::int64_t a, std::int64_t b) {
    return {ActionKind::switch_positions, 0, 0, 0, a, b, PlayCall::normal};
  }
  static Action make_call(PlayCall call) { return {ActionKind::call, 0, 0, 0, 0, 0, call}; }
  static Action staff() { return {}; }

  bool operator==(const Action&) const = default;
};

}  // namespace hm::engine
