/*
 * Makes the staff's choices for the batting side: whether a bench hitter replaces the batter due
 * up, and whether a batter bunts. Both start from the score difference seen by the batting side,
 * and both only read the game. The pinch-hit choice compares batting values adjusted for the
 * pitcher's throwing hand.
 */
#include "engine/sim/staff_tactics.hpp"

#include "engine/sim/fielding.hpp"

namespace hm::engine {

namespace {

constexpr int kPinchHitInning = 7;
constexpr std::uint32_t kMaxStaffPinchHitters = 3;
constexpr double kPinchHitMargin = 3.0;
constexpr double kPinchHitMinGlove = 40.0;
constexpr double kSameHandPenalty = 4.0;

double pinch_value(const Hitter& h, Hand pitcher_throws) {
  // A switch hitter is never on the same side as the pitcher, so he takes no penalty.
  const bool same = h.bats != Hand::S && h.bats == pitcher_throws;
  return batting_value(h) - (same ? kSameHandPenalty : 0.0);
}

int score_difference(const SimGame& game) {
  return static_cast<int>(game.batting().runs) - static_cast<int>(game.fielding().runs);
}

}  // namespace

std::optional<std::size_t> staff_pinch_hitter(const SimGame& game) {
  if (game.inning < kPinchHitInning) return std::nullopt;
  const int d = score_difference(game);
  const SimSide& bat = game.batting();
  if (d < -3 || d > 0 || bat.staff_pinch_hits >= kMaxStaffPinchHitters) return std::nullopt;
  const Hand throws = game.fielding().current_pitcher().pitcher.throws;
  const Fielder& up = bat.fielders[bat.next_slot];
  const double batter_value = pinch_value(up.hitter, throws);
  std::optional<std::size_t> best;
  double best_margin = 0;
  const auto& bench = bat.side->bench;
  for (std::size_t i = 0; i < bench.size(); ++i) {
    if (bat.bench_used[i]) continue;
    // The newcomer is judged at the replaced batter's position, so he needs an adequate glove
    // there; a DH needs none.
    if (up.position != Position::DH && effective_glove(bench[i], up.position) < kPinchHitMinGlove) {
      continue;
    }
    // Handedness alone can clear the bar: with equal batting values, an opposite-hand hitter for a
    // same-hand batter gains 4, above the 3 required.
    const double margin = pinch_value(bench[i], throws) - batter_value;
    // On equal margins the later bench entry wins.
    if (margin >= kPinchHitMargin && (!best || margin >= best_margin)) {
      best = i;
      best_margin = margin;
    }
  }
  return best;
}

bool staff_bunts(const SimGame& game, const Hitter& batter) {
  // A runner on second as well is allowed, but third must be open.
  if (game.outs != 0 || !game.bases[0] || game.bases[2]) return false;
  const int d = score_difference(game);
  if (d < -2) return false;
  // From the 6th on, a lack of power is enough when the side is behind by up to two, tied or one
  // ahead; otherwise only a weak bat bunts, with a lead of at most two.
  if (game.inning >= 6 && d <= 1 && batter.ratings[HitterRating::power] < 55) return true;
  return d <= 2 && batting_value(batter) < 50;
}

}  // namespace hm::engine
