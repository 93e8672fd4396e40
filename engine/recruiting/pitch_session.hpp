// The pitch: a push-your-luck card game whose pot is the interest a recruit gains in the
// pitching program. Pure; the caller keeps the state and the generator.
//
// Each card shows a range for its cost and one for the interest it earns; a play draws
// both from those ranges. Spending exactly the budget ends the game (exhausted, pot kept),
// overspending busts it (pot lost), otherwise a fresh hand of three is dealt. An open game
// may be banked at any time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/rng.hpp"

namespace hm::engine {

struct CardRange {
  std::int32_t min = 0;
  std::int32_t max = 0;
  bool operator==(const CardRange&) const = default;
};

struct PitchCard {
  CardRange cost;
  CardRange effect;
  bool operator==(const PitchCard&) const = default;
};

struct PitchPlay {
  PitchCard card;
  std::int32_t cost = 0;
  std::int32_t effect = 0;
};

enum class PitchStatus : std::uint8_t { open, banked, exhausted, busted };

std::string_view pitch_status_text(PitchStatus s);

struct PitchConfig {
  std::int32_t cost_centre_lo, cost_centre_hi;
  std::int32_t cost_spread_lo, cost_spread_hi;
  std::int32_t effect_spread_lo, effect_spread_hi;  // percent of the effect centre
  std::int32_t coach_factor_lo, coach_factor_hi;    // percent at rating 0 and at 100
  std::int32_t quality_lo, quality_hi;              // percent
  std::int32_t budget_base;
  std::int32_t budget_step;  // per 10 rating points
  std::int32_t reach;        // percent, 30..100: scales every card's interest
};

inline constexpr PitchConfig STANDARD_PITCH_CONFIG{6, 14, 0, 5, 0, 60, 70, 150, 60, 150, 20, 2, 100};

// The standard deck at the recruit's reach for the program.
constexpr PitchConfig pitch_config_with_reach(std::int32_t reach) {
  PitchConfig c = STANDARD_PITCH_CONFIG;
  c.reach = reach;
  return c;
}

// 100 less 1.2 points per point that the recruit's star value (0, 15, 35, 55, 75 for 1..5
// stars; 0 stars count as 1) lies above the program's prestige, rounded down, at least 30.
std::int32_t reach_percent(std::int32_t stars, std::int64_t prestige);

struct PitchState {
  std::array<PitchCard, 3> hand{};  // meaningful while open
  std::int32_t budget = 0;
  std::int32_t remaining = 0;  // negative after a bust
  std::int32_t gained = 0;     // every play's interest, the busting play's included
  PitchStatus status = PitchStatus::open;
  std::vector<PitchPlay> plays;
  PitchConfig config = STANDARD_PITCH_CONFIG;
  std::uint8_t rating = 0;

  // None while open; the pot when banked or exhausted; 0 when busted.
  std::optional<std::int32_t> result() const;
};

enum class PitchErrorKind : std::uint8_t { Closed, NoSuchCard };
struct PitchError {
  PitchErrorKind kind;
  std::size_t index = 0;  // NoSuchCard
};

std::int32_t pitch_budget(const PitchConfig& config, std::uint8_t rating);

// Three cards, four range draws each (cost centre, cost spread, quality, effect spread).
std::array<PitchCard, 3> deal_pitch_hand(const PitchConfig& config, std::uint8_t rating, Rng& rng);

// A new open game with its first hand dealt (12 draws).
PitchState start_pitch_session(std::uint8_t rating, const PitchConfig& config, Rng& rng);

// Two draws (cost, then interest) and, when the game stays open, a new hand. On an error
// neither the state nor the generator moves.
std::variant<PitchPlay, PitchError> play_pitch_card(PitchState& state, std::size_t index, Rng& rng);

// The staff's strategy: while some card cannot bust the game, play the one with the most
// interest per point of cost (the later of equals); then bank. Answers the game's result.
std::int32_t run_pitch(PitchState& state, Rng& rng);

// The mean result of 200 games by run_pitch on the same generator.
double expected_pitch_gain(const PitchConfig& config, std::uint8_t rating, Rng& rng);

}  // namespace hm::engine
