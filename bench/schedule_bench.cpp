// The regular-season generator for the largest league (512 programs, default
// rules). Goal: under 500 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/rng.hpp"
#include "engine/schedule/regular_season.hpp"

namespace {

using namespace hm::engine;

// Spreads the programs so that no two share a position: a conference spans at most 1.05 in the
// last value, less than the 1.6 between conferences. For i = 17 this gives id 18, conference 2,
// 26.55 and -120.33.
std::vector<ScheduleProgram> largest_league() {
  std::vector<ScheduleProgram> programs;
  for (int i = 0; i < 512; ++i) {
    const int conference = i / 16;  // 32 conferences of 16
    programs.push_back({i + 1, conference + 1, 26.0 + 0.5 * (conference % 8) + 0.05 * (i % 16),
                        -122.0 + 1.6 * conference + 0.07 * (i % 16)});
  }
  return programs;
}

void BM_GenerateRegularSeason512(benchmark::State& state) {
  const std::vector<ScheduleProgram> programs = largest_league();
  for (auto _ : state) {
    // Seeded anew inside the loop, so every iteration starts from the same random state and times
    // the same work.
    Rng rng(seed_hash(42, tags::schedule, 2027));
    benchmark::DoNotOptimize(generate_regular_season(programs, 10, true, rng));
  }
}
BENCHMARK(BM_GenerateRegularSeason512)->Unit(benchmark::kMillisecond);

}  // namespace
