/*
 * Picks a backup and a rest line for each position, then uses those rows to sit tired starters.
 * The first step compares what starter and backup are worth at the position; the second compares
 * their condition on the day and changes only who holds a slot. Rows and lineups hold indices, so
 * both steps need the same hitter list in the same order.
 */
#include "engine/staff/depth_chart.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/panic.hpp"
#include "engine/sim/fielding.hpp"
#include "engine/staff/position_value.hpp"

namespace hm::engine {

namespace {

constexpr double kMinBackupGlove = 40.0;
constexpr std::uint8_t kNoBackupRestLine = 60;

// (value points per rest point, floor of the rest line) by position.
struct RestScale {
  double divisor;
  double floor;
};
// A smaller divisor makes the line fall faster as the starter's lead grows. At catcher a lead of
// 1.8 points gives 100 - 1.8 / 0.36 = 95, and from 9 points on the floor of 75 holds.
RestScale rest_scale(Position p) {
  if (p == Position::C) return {0.36, 75};
  if (p == Position::DH) return {0.24, 60};
  return {0.72, 90};
}

std::optional<std::size_t> slot_at(std::span<const LineupSlot> lineup, Position p) {
  for (std::size_t i = 0; i < lineup.size(); ++i) {
    if (lineup[i].position == p) return i;
  }
  return std::nullopt;
}

bool in_lineup(std::span<const LineupSlot> lineup, std::size_t hitter) {
  return std::any_of(lineup.begin(), lineup.end(),
                     [&](const LineupSlot& s) { return s.hitter == hitter; });
}

}  // namespace

std::vector<DepthRow> auto_depth_chart(std::span<const Hitter> hitters,
                                       std::span<const LineupSlot> lineup) {
  std::vector<DepthRow> rows;
  rows.reserve(kFillOrder.size());
  for (Position p : kFillOrder) {
    const std::optional<std::size_t> slot = slot_at(lineup, p);
    HM_ASSERT(slot.has_value(), "the depth chart needs a valid lineup");
    std::optional<std::size_t> backup;
    double backup_value = 0;
    for (std::size_t h = 0; h < hitters.size(); ++h) {
      if (in_lineup(lineup, h)) continue;
      if (p != Position::DH && effective_glove(hitters[h], p) < kMinBackupGlove) continue;
      const double v = choice_value(hitters[h], p);
      // The listed-position bonus counts in this choice but not in the rest line below. On equal
      // values >= lets the later hitter win.
      if (!backup || v >= backup_value) {
        backup = h;
        backup_value = v;
      }
    }
    DepthRow row{p, backup, kNoBackupRestLine};
    if (backup) {
      const double starter = position_value(hitters[lineup[*slot].hitter], p);
      const double bench = position_value(hitters[*backup], p);
      const RestScale scale = rest_scale(p);
      // A backup worth more than the starter would push the line above 100; the clamp stops it
      // there, which also keeps the cast to eight bits in range.
      const double line = std::round(100 - (starter - bench) / scale.divisor);
      row.rest_below = static_cast<std::uint8_t>(std::clamp(line, scale.floor, 100.0));
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<LineupSlot> apply_rest_lines(std::span<const Hitter> hitters,
                                         std::span<const LineupSlot> lineup,
                                         std::span<const DepthRow> depth) {
  std::vector<LineupSlot> day(lineup.begin(), lineup.end());
  std::vector<std::uint8_t> used(hitters.size(), 0);
  // Starters are marked too and stay marked after they sit, so nobody fills two slots. A hitter
  // who backs up several positions goes to the first one in fill order that needs him.
  for (const LineupSlot& s : lineup) used[s.hitter] = 1;
  for (Position p : kFillOrder) {
    const std::optional<std::size_t> slot = slot_at(day, p);
    const auto row = std::find_if(depth.begin(), depth.end(),
                                  [&](const DepthRow& r) { return r.position == p; });
    if (!slot || row == depth.end() || !row->backup) continue;
    const std::size_t backup = *row->backup;
    const std::uint8_t starter = hitters[day[*slot].hitter].condition;
    // Both condition tests are strict: a starter exactly at his line, or level with his backup,
    // plays.
    if (starter < row->rest_below && starter < hitters[backup].condition && !used[backup]) {
      day[*slot].hitter = backup;
      used[backup] = 1;
    }
  }
  return day;
}

}  // namespace hm::engine
