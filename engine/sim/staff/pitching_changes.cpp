/*
 * Decides whether the fielding side's pitcher leaves and which bullpen slot replaces him.
 * should_pull_pitcher weighs runs, pitches, outs and score for the man on the mound, with separate
 * rules for a reliever and a starter, and on a pull hands the choice to best_available_reliever.
 * That choice rests on slot order: slot 0 is held for close games late on, and higher slots take
 * early or lopsided innings. Both read the game without changing it, so the caller has to make the
 * change.
 */
#include "engine/sim/staff/pitching_changes.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace hm::engine {

namespace {

int lead_of(const SimGame& game, std::uint8_t side) {
  return static_cast<int>(game.sides[side].runs) - static_cast<int>(game.sides[1 - side].runs);
}

// Lopsided on purpose of the rule: down two to up three counts as close, so a lead of 3 is close
// while a deficit of 3 is not.
bool is_close(int lead) { return lead >= -2 && lead <= 3; }

// The weights add up to 100, so the score stays on the rating scale. Missing readiness lowers the
// three pitch ratings by f and scales stamina, but leaves iq alone. It only breaks ties between
// equally ready relievers when none is available.
double relief_score(const Pitcher& p) {
  using R = PitcherRating;
  const double percent = p.readiness.percent;
  const double f = (100 - percent) * 0.15;
  return (3 * p.ratings[R::stamina] * (0.4 + 0.6 * percent / 100) +
          33 * (p.ratings[R::fastball] - f) + 19 * (p.ratings[R::offspeed] - f) +
          30 * (p.ratings[R::control] - f) + 15 * p.ratings[R::iq]) /
         100;
}

// With stamina 50 the full budget is 40 pitches; at 50 per cent readiness the factor is 0.7, which
// leaves 28.
double relief_budget(const Pitcher& p) {
  return std::round((0.4 + 0.6 * p.readiness.percent / 100.0) *
                    (0.6 * p.ratings[PitcherRating::stamina] + 10));
}

bool closer_ready(const SimSide& side) {
  const auto& pen = side.side->bullpen;
  return !pen.empty() && !side.bullpen_used[0] && pen[0].readiness.relief_available;
}

// Candidates in bullpen order; at most a roster's worth, kept on the stack.
struct Candidates {
  std::array<std::size_t, 64> slots{};
  std::size_t size = 0;
  void push(std::size_t s) {
    if (size < slots.size()) slots[size++] = s;
  }
};

// Needs at least one candidate, since it reads the first slot at once. Slots 0 to 2 are spared
// whenever a later one is available, and on equal budgets the later slot wins.
std::size_t long_relief(const Candidates& avail, const std::vector<Pitcher>& pen) {
  bool any_late = false;
  for (std::size_t i = 0; i < avail.size; ++i) any_late = any_late || avail.slots[i] >= 3;
  std::size_t best = avail.slots[0];
  double best_budget = -1;
  for (std::size_t i = 0; i < avail.size; ++i) {
    const std::size_t s = avail.slots[i];
    if (any_late && s < 3) continue;
    const double budget = relief_budget(pen[s]);
    if (budget >= best_budget) {
      best = s;
      best_budget = budget;
    }
  }
  return best;
}

std::size_t first_from(const Candidates& avail, std::size_t min_slot, std::size_t fallback) {
  for (std::size_t i = 0; i < avail.size; ++i) {
    if (avail.slots[i] >= min_slot) return avail.slots[i];
  }
  return fallback;
}

}  // namespace

std::optional<std::size_t> best_available_reliever(const SimGame& game, std::uint8_t side_index) {
  const SimSide& side = game.sides[side_index];
  const auto& pen = side.side->bullpen;
  Candidates all;
  Candidates avail;
  for (std::size_t s = 0; s < pen.size(); ++s) {
    if (side.bullpen_used[s]) continue;
    all.push(s);
    if (pen[s].readiness.relief_available) avail.push(s);
  }
  if (all.size == 0) return std::nullopt;
  // Nobody unused is available, so a tired arm must do: the highest readiness wins, then the
  // higher relief_score, then the later slot.
  if (avail.size == 0) {
    if (all.size == 1) return all.slots[0];
    std::size_t best = all.slots[0];
    for (std::size_t i = 1; i < all.size; ++i) {
      const Pitcher& p = pen[all.slots[i]];
      const Pitcher& b = pen[best];
      if (p.readiness.percent > b.readiness.percent ||
          (p.readiness.percent == b.readiness.percent && relief_score(p) >= relief_score(b))) {
        best = all.slots[i];
      }
    }
    return best;
  }
  if (game.inning <= 5) return long_relief(avail, pen);
  const int lead = lead_of(game, side_index);
  const std::size_t first = avail.slots[0];
  if (is_close(lead)) {
    if (game.inning >= 9) return first;
    // In the 7th and 8th slot 0 is kept back and used only when he is the sole one available.
    if (game.inning >= 7) return first_from(avail, 1, first);
    // In the 6th the search starts at slot 2, falls back to slot 1, and comes to slot 0 last.
    return first_from(avail, 2, first_from(avail, 1, first));
  }
  const std::size_t last = avail.slots[avail.size - 1];
  if (lead > 5 || lead < -5) return last;
  Candidates late;
  for (std::size_t i = 0; i < avail.size; ++i) {
    if (avail.slots[i] >= 2) late.push(avail.slots[i]);
  }
  if (late.size == 0) return last;
  if (late.size <= 3) return late.slots[0];
  std::size_t best = late.slots[0];
  // The last two late slots are left out of the comparison: with four late candidates only the
  // first two compete. The strict test keeps the earlier slot when the seven-day pitch counts are
  // equal.
  for (std::size_t i = 1; i + 2 < late.size; ++i) {
    if (pen[late.slots[i]].readiness.pitches_7_days < pen[best].readiness.pitches_7_days) {
      best = late.slots[i];
    }
  }
  return best;
}

std::optional<std::size_t> should_pull_pitcher(const SimGame& game, bool first_batter) {
  const std::uint8_t side_index = game.fielding_index();
  const SimSide& side = game.fielding();
  const GamePitchingLine& cur = side.current_pitcher();
  const std::uint32_t p = cur.pitches;
  const std::uint32_t b = cur.budget;
  const std::uint32_t r = cur.r;
  const std::uint32_t o = cur.outs;
  const int lead = lead_of(game, side_index);
  const bool late_close = game.inning >= 6 && is_close(lead);
  // In this spot best_available_reliever returns slot 0, because the lead is close and he is the
  // first available. Once he has been used closer_ready is false, so the rule can't fire again.
  const bool ninth_save_spot = game.inning >= 9 && lead >= 0 && lead <= 3 && closer_ready(side);
  bool pull = false;
  if (cur.bullpen_index) {
    pull = r >= 4 || p >= b;
    if (!pull && first_batter) {
      // Planned changes wait for the start of a half-inning. Two innings of work end a reliever's
      // outing unless the game is late and close.
      if (o >= 6 && !late_close) pull = true;
      if (!pull && late_close && o >= 3) {
        const std::optional<std::size_t> next = best_available_reliever(game, side_index);
        // After three outs in a late, close game he gives way only to a rested man from a lower
        // slot, so a change never moves down the bullpen order here.
        pull = next && side.side->bullpen[*next].readiness.relief_available &&
               *next < *cur.bullpen_index;
      }
      if (!pull && ninth_save_spot) pull = true;
    }
  } else {
    // Five runs are enough once half the budget is gone: with a budget of 90, from the 45th pitch
    // on.
    pull = r >= 7 || (r >= 5 && 2 * p >= b);
    if (!pull && !first_batter) pull = p >= b;
    if (!pull && first_batter) {
      // Between innings a starter goes when 10 or fewer pitches remain, so that he doesn't start
      // an inning he can't finish: on a budget of 95 he leaves at 85.
      pull = p + 10 >= b;
      const bool cruising = p + 20 < b && r < 2;
      if (!pull && ninth_save_spot && !cruising) pull = true;
    }
  }
  if (!pull) return std::nullopt;
  // This can still be none when every reliever has been used; the pitcher then stays in despite
  // the pull.
  return best_available_reliever(game, side_index);
}

}  // namespace hm::engine
