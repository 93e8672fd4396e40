// The staff's work per game and per process: one side for a game (readiness,
// lineup, depth chart, rotation and bullpen), the weekly-starts table, and
// the replay of a managed game from its actions.
#include <benchmark/benchmark.h>

#include "engine/sim/replay.hpp"
#include "engine/staff/side_for_game.hpp"
#include "engine/staff/weekly_starts.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace {

using namespace hm::engine;

constexpr std::int32_t kFriday = 25;

// A mid-season week: each pitcher threw in two recent games, each hitter
// played the last four game days.
void BM_StaffSide(benchmark::State& state) {
  const GameRoster roster = hm::test::staff_roster();
  PitchLogs logs;
  for (std::size_t i = 0; i < roster.pitchers.size(); ++i) {
    const auto back = static_cast<std::int32_t>(i % 6);
    logs[roster.pitchers[i].id] = {{kFriday - 7 + back, 30}, {kFriday - 1 - back % 3, 20}};
  }
  AppearanceLists appearances;
  for (const Hitter& h : roster.hitters) {
    for (std::int32_t back : {6, 4, 3, 2}) {
      appearances[h.id].push_back(appearance_load(kFriday - back, h.listed, true, 77, back, h.id));
    }
  }
  for (auto _ : state) {
    auto side = ai_side_for_game(roster, nullptr, logs, appearances, kFriday, true, {}, {});
    benchmark::DoNotOptimize(side);
  }
}
BENCHMARK(BM_StaffSide)->Unit(benchmark::kMicrosecond);

// The work of building the table once: every position and rest line.
void BM_WeeklyStartsBuild(benchmark::State& state) {
  for (auto _ : state) {
    double sum = 0;
    for (Position p : kFillOrder) {
      for (int line = 0; line <= 100; ++line) {
        sum += simulate_weekly_starts(p, static_cast<std::uint8_t>(line));
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_WeeklyStartsBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReplayManagedGame(benchmark::State& state) {
  const std::array<Side, 2> sides = {hm::test::average_side(100, 52, 48),
                                     hm::test::average_side(200, 48, 52)};
  // The stored list of the first game managed to its end with 90 actions or more.
  std::int64_t id = 0;
  std::vector<Action> actions;
  while (actions.size() < 90) {
    const auto full = replay_live_game(20270214, "regular", ++id, sides, kHome, {}, PlayUntil::end);
    actions = std::get<ReplayedGame>(full).actions;
  }
  for (auto _ : state) {
    auto r = replay_live_game(20270214, "regular", id, sides, kHome, actions, PlayUntil::pause);
    benchmark::DoNotOptimize(r);
  }
  state.counters["actions"] = static_cast<double>(actions.size());
}
BENCHMARK(BM_ReplayManagedGame)->Unit(benchmark::kMicrosecond);

}  // namespace
