/*
 * Plays the pitch game on a state the caller owns: start_pitch_session sets the budget and deals,
 * play_pitch_card settles one card, and run_pitch repeats that until the game is no longer open.
 * All randomness comes from the caller's generator in a fixed order, so adding, dropping or
 * reordering a draw changes the results that follow from the same seed.
 */
#include "engine/recruiting/pitch_session.hpp"

#include <algorithm>

#include "engine/panic.hpp"

namespace hm::engine {

namespace {

constexpr std::array<std::int32_t, 5> kStarValue = {0, 15, 35, 55, 75};
constexpr std::int32_t kMaxReachLoss = 70;
constexpr int kExpectedGames = 200;

}  // namespace

std::string_view pitch_status_text(PitchStatus s) {
  switch (s) {
    case PitchStatus::open: return "open";
    case PitchStatus::banked: return "banked";
    case PitchStatus::exhausted: return "exhausted";
    case PitchStatus::busted: return "busted";
  }
  return "open";
}

std::int32_t reach_percent(std::int32_t stars, std::int64_t prestige) {
  const std::int32_t clamped = std::clamp(stars, 1, 5);
  // Prestige at or above the star value costs nothing. Five stars against prestige 40 fall short
  // by 35, losing 12 * 35 / 10 = 42 for a reach of 58; a shortfall of 65 would lose 78 and is held
  // to 70.
  const std::int64_t shortfall = std::max<std::int64_t>(kStarValue[clamped - 1] - prestige, 0);
  return 100 - static_cast<std::int32_t>(std::min<std::int64_t>(12 * shortfall / 10, kMaxReachLoss));
}

std::optional<std::int32_t> PitchState::result() const {
  switch (status) {
    case PitchStatus::open: return std::nullopt;
    case PitchStatus::busted: return 0;
    case PitchStatus::banked:
    case PitchStatus::exhausted: return gained;
  }
  return std::nullopt;
}

std::int32_t pitch_budget(const PitchConfig& config, std::uint8_t rating) {
  // Multiplying before dividing keeps the part steps: with the standard deck, rating 87 gives 20 +
  // 174 / 10 = 37.
  return config.budget_base + config.budget_step * rating / 10;
}

std::array<PitchCard, 3> deal_pitch_hand(const PitchConfig& config, std::uint8_t rating, Rng& rng) {
  const std::int32_t q =
      config.coach_factor_lo + rating * (config.coach_factor_hi - config.coach_factor_lo) / 100;
  std::array<PitchCard, 3> hand{};
  for (PitchCard& card : hand) {
    const std::int32_t a = rng.range(config.cost_centre_lo, config.cost_centre_hi);
    const std::int32_t b = rng.range(config.cost_spread_lo, config.cost_spread_hi);
    const std::int32_t c = rng.range(config.quality_lo, config.quality_hi);
    const std::int32_t d = rng.range(config.effect_spread_lo, config.effect_spread_hi);
    // The effect centre, from three percentages, hence the one division by a million at the end.
    // With q 110, reach 100, a 10 and c 100 it is 11; d 30 then makes s 3 and the effect range 8
    // to 14. A dearer card thus tends to earn more.
    const std::int32_t e = q * config.reach * a * c / 1'000'000;
    const std::int32_t s = e * d / 100;
    // The floor of 1 makes each play spend something, so a game cannot go on forever.
    card.cost = {std::max(a - b, 1), a + b};
    card.effect = {std::max(e - s, 0), e + s};
  }
  return hand;
}

PitchState start_pitch_session(std::uint8_t rating, const PitchConfig& config, Rng& rng) {
  PitchState state;
  state.config = config;
  state.rating = rating;
  state.hand = deal_pitch_hand(config, rating, rng);
  state.budget = pitch_budget(config, rating);
  state.remaining = state.budget;
  return state;
}

std::variant<PitchPlay, PitchError> play_pitch_card(PitchState& state, std::size_t index, Rng& rng) {
  if (state.status != PitchStatus::open) return PitchError{PitchErrorKind::Closed, index};
  if (index >= state.hand.size()) return PitchError{PitchErrorKind::NoSuchCard, index};
  const PitchCard card = state.hand[index];
  const std::int32_t cost = rng.range(card.cost.min, card.cost.max);
  const std::int32_t effect = rng.range(card.effect.min, card.effect.max);
  const PitchPlay play{card, cost, effect};
  state.plays.push_back(play);
  state.gained += effect;
  state.remaining -= cost;
  // With 5 remaining, a cost of 6 busts, 5 exhausts and 4 leaves 1 and a new hand.
  if (state.remaining < 0) {
    state.status = PitchStatus::busted;
  } else if (state.remaining == 0) {
    state.status = PitchStatus::exhausted;
  } else {
    state.hand = deal_pitch_hand(state.config, state.rating, rng);
  }
  return play;
}

std::int32_t run_pitch(PitchState& state, Rng& rng) {
  while (state.status == PitchStatus::open) {
    std::optional<std::size_t> best;
    std::int32_t best_value = 0;
    for (std::size_t i = 0; i < state.hand.size(); ++i) {
      const PitchCard& card = state.hand[i];
      // Judging by the highest cost means the staff's play can exhaust the budget but not bust it.
      if (card.cost.max > state.remaining) continue;
      const std::int32_t value =
          100 * (card.effect.min + card.effect.max) / (card.cost.min + card.cost.max);
      // Testing for no choice yet lets a card worth 0 be picked; without it such a card could
      // still tie, but the rule would rest on the starting value.
      if (!best || value >= best_value) {
        best = i;
        best_value = value;
      }
    }
    if (!best) {
      state.status = PitchStatus::banked;
      break;
    }
    HM_ASSERT(std::holds_alternative<PitchPlay>(play_pitch_card(state, *best, rng)),
              "the staff plays only an open game's cards");
  }
  return state.result().value_or(0);
}

double expected_pitch_gain(const PitchConfig& config, std::uint8_t rating, Rng& rng) {
  std::int64_t total = 0;
  std::vector<PitchPlay> plays;  // one list of plays reused by every game
  for (int game = 0; game < kExpectedGames; ++game) {
    PitchState state = start_pitch_session(rating, config, rng);
    plays.clear();
    // Swapping lends the cleared list, with its capacity, to this game; the swap after the run
    // takes it back before the state is destroyed.
    state.plays.swap(plays);
    total += run_pitch(state, rng);
    state.plays.swap(plays);
  }
  return static_cast<double>(total) / kExpectedGames;
}

}  // namespace hm::engine
