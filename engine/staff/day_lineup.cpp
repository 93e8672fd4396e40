/*
 * Prepares a roster for one game day. attach_readiness copies the pitchers and derives each one's
 * readiness from his log, while lineup_for_day copies the hitters, sets their condition and
 * applies the rest lines to a lineup. That lineup and its depth chart come from the card if there
 * is one, else from the staff. The caller's lists stay unchanged.
 */
#include "engine/staff/day_lineup.hpp"

#include "engine/staff/auto_lineup.hpp"
#include "engine/staff/depth_chart.hpp"

namespace hm::engine {

std::vector<Pitcher> attach_readiness(std::span<const Pitcher> pitchers, const PitchLogs& logs,
                                      std::int32_t day) {
  std::vector<Pitcher> ready(pitchers.begin(), pitchers.end());
  for (Pitcher& p : ready) {
    const auto it = logs.find(p.id);
    const std::span<const PitchLogEntry> log = it == logs.end()
                                                   ? std::span<const PitchLogEntry>{}
                                                   : std::span<const PitchLogEntry>(it->second);
    p.readiness = days_until_available(log, day, p.ratings[PitcherRating::stamina]);
  }
  return ready;
}

std::optional<DayLineup> lineup_for_day(std::span<const Hitter> hitters, const CheckedCard* card,
                                        const AppearanceLists& appearances, std::int32_t day) {
  DayLineup out;
  out.hitters.assign(hitters.begin(), hitters.end());
  for (Hitter& h : out.hitters) {
    const auto it = appearances.find(h.id);
    // Set for every hitter before any rest line is applied, since the lines are given this copy; a
    // man without a list counts as fully fresh.
    h.condition = it == appearances.end() ? 100 : hitter_condition(it->second, day);
  }
  if (card) {
    out.lineup = apply_rest_lines(out.hitters, card->lineup, card->depth);
    return out;
  }
  // The staff chooses from the hitters as passed in, and the day's condition comes in only with
  // the rest lines. The slots' indexes fit both lists because the copy keeps the order.
  std::optional<std::vector<LineupSlot>> lineup = auto_lineup(hitters);
  if (!lineup) return std::nullopt;
  const std::vector<DepthRow> depth = auto_depth_chart(hitters, *lineup);
  out.lineup = apply_rest_lines(out.hitters, *lineup, depth);
  return out;
}

}  // namespace hm::engine
