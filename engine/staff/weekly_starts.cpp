/*
 * Estimates weekly starts by playing out a fixed schedule and resting the hitter whenever his
 * condition is below the line. Each start adds to the recent workload that his condition is
 * computed from on later days, so the days must run in order. The table holds one such estimate
 * for each position and rest line, built on first use.
 */
#include "engine/staff/weekly_starts.hpp"

#include <vector>

#include "engine/rng.hpp"
#include "engine/staff/condition.hpp"
#include "engine/staff/lineup_types.hpp"

namespace hm::engine {

namespace {

constexpr std::uint64_t kRuns = 32;
constexpr std::int32_t kWeeks = 8;
constexpr std::int32_t kFirstCountedWeek = 4;  // weeks 5 to 8
constexpr std::int32_t kGameWeekdays[] = {1, 4, 5, 6};
constexpr std::int32_t kWindowDays = 7;

WeeklyStartsTable build_table() {
  WeeklyStartsTable table{};
  // Built in fill order, as the depth chart walks positions; stored by position.
  for (Position p : kFillOrder) {
    for (std::size_t line = 0; line < kRestLines; ++line) {
      table[index_of(p)][line] = simulate_weekly_starts(p, static_cast<std::uint8_t>(line));
    }
  }
  return table;
}

}  // namespace

double simulate_weekly_starts(Position position, std::uint8_t rest_line) {
  std::uint64_t counted = 0;
  std::vector<Appearance> recent;
  recent.reserve(8);
  for (std::uint64_t run = 0; run < kRuns; ++run) {
    recent.clear();
    for (std::int32_t week = 0; week < kWeeks; ++week) {
      for (std::int32_t weekday : kGameWeekdays) {
        const std::int32_t day = 7 * week + weekday;
        // Old starts are dropped before the condition is read. Seven days in a row hold at most
        // four game days, so the list stays short.
        std::erase_if(recent, [&](const Appearance& a) { return day - a.day >= kWindowDays; });
        if (hitter_condition(recent, day) < rest_line) continue;
        // The seed leaves out position and rest line, so all table cells face the same load on the
        // same day of a run. A rested day does not shift later draws.
        Rng rng(seed_hash(run, tags::hitter_workload, day));
        const auto load = static_cast<std::uint8_t>(50 + rng.range(0, 100));
        recent.push_back(Appearance{day, load, position, true});
        if (week >= kFirstCountedWeek) ++counted;
      }
    }
  }
  // The divisor is 32 * 4 = 128 counted weeks. A hitter who never rests has 32 * 16 = 512 starts,
  // which gives 4.0.
  return static_cast<double>(counted) / static_cast<double>(kRuns * (kWeeks - kFirstCountedWeek));
}

const WeeklyStartsTable& weekly_starts_table() {
  // A function-local static: initialised once, and concurrent first callers
  // block until it is complete (C++11 guarantees this).
  static const WeeklyStartsTable table = build_table();
  return table;
}

}  // namespace hm::engine
