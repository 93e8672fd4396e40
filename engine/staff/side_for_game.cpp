/*
 * Builds a complete team for one game from a roster, an optional saved card and the day's records.
 * Readiness is attached first because the choice of starter and the bullpen order both read it.
 * The staff's starter is settled before the bullpen, which leaves him out, and a caller's own
 * starter or batting order is applied over the staff's choices afterwards. Hitters lose rating
 * points for poor condition only as they are copied into the result, for the nine and the bench
 * alike.
 */
#include "engine/staff/side_for_game.hpp"

#include <algorithm>
#include <numeric>

#include "engine/panic.hpp"
#include "engine/staff/pitcher_rankings.hpp"

namespace hm::engine {

namespace {

constexpr double kFatiguePerPoint = 0.12;  // rating points lost per point of condition below 100

bool contains(std::span<const std::size_t> list, std::size_t i) {
  return std::find(list.begin(), list.end(), i) != list.end();
}

std::size_t staff_starter(std::span<const Pitcher> pitchers, std::span<const std::size_t> rotation,
                          std::int32_t day, bool regular_season) {
  if (regular_season) {
    // The modulo wraps the slot when the rotation is short: with two pitchers, slot 3 becomes 3 %
    // 2 = 1. A scheduled pitcher who is not fit to start falls through to the best available one.
    const std::size_t scheduled = rotation[weekday_rotation_slot(day) % rotation.size()];
    if (pitchers[scheduled].readiness.start_available) return scheduled;
  }
  std::vector<std::size_t> all(pitchers.size());
  std::iota(all.begin(), all.end(), 0);
  const std::vector<std::size_t> order = sort_pitchers_for_start(std::move(all), pitchers);
  for (std::size_t i : order) {
    if (pitchers[i].readiness.start_available) return i;
  }
  // Nobody fit to start: the most rested, then the better starter today, then
  // the later in start order.
  std::size_t best = order[0];
  for (std::size_t i : order) {
    const Pitcher& p = pitchers[i];
    const Pitcher& b = pitchers[best];
    if (p.readiness.percent > b.readiness.percent ||
        (p.readiness.percent == b.readiness.percent &&
         day_value(p, PitchingRole::starter) >= day_value(b, PitchingRole::starter))) {
      best = i;
    }
  }
  return best;
}

// The rotation shifts the pitchers ahead of him back by one and keeps their order. An index not in
// the list changes nothing.
void move_to_front(std::vector<std::size_t>& order, std::size_t i) {
  const auto it = std::find(order.begin(), order.end(), i);
  if (it != order.end()) std::rotate(order.begin(), it, it + 1);
}

Hitter tired(Hitter h) {
  const double loss = kFatiguePerPoint * (100 - h.condition);
  for (double& r : h.ratings) r -= loss;
  return h;
}

}  // namespace

std::size_t weekday_rotation_slot(std::int32_t day) {
  // The remainder of a negative day is negative in C++, so 7 is added before the second modulo:
  // day -1 gives 6, a Sunday.
  const std::int32_t weekday = ((day % 7) + 7) % 7;
  if (weekday >= 4) return static_cast<std::size_t>(weekday - 4);
  return 3;
}

std::variant<Side, RosterShortage> ai_side_for_game(
    const GameRoster& roster, const CheckedCard* card, const PitchLogs& pitch_logs,
    const AppearanceLists& appearances, std::int32_t day, bool regular_season,
    std::optional<std::int64_t> starter_pick,
    std::optional<std::span<const LineupSlot>> order_pick) {
  if (const std::optional<RosterShortage> shortage = roster_shortage(roster)) return *shortage;

  const std::vector<Pitcher> pitchers = attach_readiness(roster.pitchers, pitch_logs, day);
  // The card's indices are applied to this list, so it must keep the order of roster.pitchers.
  const std::vector<std::size_t> rotation = card ? card->rotation : pick_rotation(pitchers);
  HM_ASSERT(!rotation.empty(), "!pitchers.is_empty() && !rotation.is_empty()");
  const std::size_t staff_pick = staff_starter(pitchers, rotation, day, regular_season);

  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < pitchers.size(); ++i) {
    // In the regular season the whole rotation is kept out of relief; at other times only the
    // chosen starter is.
    if (i == staff_pick || (regular_season && contains(rotation, i))) continue;
    candidates.push_back(i);
  }
  std::vector<std::size_t> pen = day_bullpen_order(candidates, pitchers);
  if (card) {
    const auto ready_candidate = [&](std::optional<std::size_t> p) {
      return p && pitchers[*p].readiness.relief_available && contains(candidates, *p);
    };
    // Setup moves first and the closer second, so the closer ends at the front with setup right
    // behind him. A pitcher named for both roles moves once, as closer. Either stays in his ranked
    // place when he is unavailable or not a candidate.
    if (ready_candidate(card->setup) && card->setup != card->closer) {
      move_to_front(pen, *card->setup);
    }
    if (ready_candidate(card->closer)) move_to_front(pen, *card->closer);
  }

  std::size_t starter = staff_pick;
  if (starter_pick) {
    const auto it = std::find_if(pitchers.begin(), pitchers.end(),
                                 [&](const Pitcher& p) { return p.id == *starter_pick; });
    if (it != pitchers.end()) {
      starter = static_cast<std::size_t>(it - pitchers.begin());
      // The picked starter may already be in the bullpen, and leaving him there would list him
      // twice.
      std::erase(pen, starter);
    }
  }

  // Nine hitters were checked above, so the day always has a lineup.
  std::optional<DayLineup> day_lineup = lineup_for_day(roster.hitters, card, appearances, day);
  HM_ASSERT(day_lineup.has_value(), "need nine hitters");
  // This span views the list inside day_lineup, which must stay alive until the Side is filled.
  std::span<const LineupSlot> lineup = day_lineup->lineup;
  if (order_pick) lineup = *order_pick;

  Side side;
  side.lineup.reserve(lineup.size());
  std::vector<std::uint8_t> in_lineup(day_lineup->hitters.size(), 0);
  for (const LineupSlot& slot : lineup) {
    // An order_pick comes from the caller, so each index is checked before it is used on the
    // hitters and the flags.
    HM_ASSERT(slot.hitter < day_lineup->hitters.size(), "a lineup entry outside the roster");
    side.lineup.push_back({tired(day_lineup->hitters[slot.hitter]), slot.position});
    in_lineup[slot.hitter] = 1;
  }
  side.starter = pitchers[starter];
  side.bullpen.reserve(pen.size());
  for (std::size_t i : pen) side.bullpen.push_back(pitchers[i]);
  for (std::size_t h = 0; h < day_lineup->hitters.size(); ++h) {
    if (!in_lineup[h]) side.bench.push_back(tired(day_lineup->hitters[h]));
  }
  return side;
}

}  // namespace hm::engine
