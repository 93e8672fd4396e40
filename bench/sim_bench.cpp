// Games between two fixed average sides on one core; reports games/s and
// plate appearances/s, and prints the league lines of 10,000 games.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/rng.hpp"
#include "engine/sim/game.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace {

using hm::engine::GameResult;
using hm::engine::Rng;
using hm::engine::seed_hash;
using hm::engine::Side;

constexpr std::uint64_t kSeed = 20270214;

void BM_SimulateGame(benchmark::State& state) {
  const Side away = hm::test::average_side(1000);
  const Side home = hm::test::average_side(2000);
  std::uint64_t game_id = 0;
  std::uint64_t plate_appearances = 0;
  for (auto _ : state) {
    Rng rng(seed_hash(kSeed, hm::engine::tags::game_sim, ++game_id));
    GameResult result = hm::engine::simulate_game(away, home, true, rng);
    for (const auto& l : result.away_batting) plate_appearances += l.pa;
    for (const auto& l : result.home_batting) plate_appearances += l.pa;
    benchmark::DoNotOptimize(result);
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.counters["PA/s"] = benchmark::Counter(static_cast<double>(plate_appearances),
                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateGame);

// Not timed for speed: the league lines of 10,000 games, printed once.
void BM_LeagueLines(benchmark::State& state) {
  const Side away = hm::test::average_side(1000);
  const Side home = hm::test::average_side(2000);
  hm::test::LeagueLines lines;
  for (auto _ : state) {
    lines = {};
    for (std::uint64_t id = 1; id <= 10000; ++id) {
      Rng rng(seed_hash(kSeed, hm::engine::tags::game_sim, id));
      lines.add(hm::engine::simulate_game(away, home, true, rng));
    }
  }
  state.counters["R/G"] = lines.per_team_game(lines.runs);
  state.counters["AVG"] = lines.avg();
  state.counters["OBP"] = lines.obp();
  state.counters["HR/G"] = lines.per_team_game(lines.hr);
  state.counters["BB/G"] = lines.per_team_game(lines.bb);
  state.counters["K/G"] = lines.per_team_game(lines.so);
  state.counters["SB/G"] = lines.per_team_game(lines.sb);
  state.counters["CS/G"] = lines.per_team_game(lines.cs);
  state.counters["E/G"] = lines.per_team_game(lines.errors);
  state.counters["H/G"] = lines.per_team_game(lines.hits);
  state.counters["PA/G"] = lines.per_team_game(lines.pa);
  state.counters["P/G"] = lines.per_team_game(lines.pitches);
}
BENCHMARK(BM_LeagueLines)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
