// The stateful walk of tests/support/kept_reads_walk.hpp run long: random reads of the kept
// history compared with the same reads from scratch, between random writes, over as many
// seasons of the small league as the steps reach. HM_WALK_STEPS sets the steps (100,000 by
// default), HM_WALK_SEED the seed. Prints every difference found, the progress every 1,000
// steps, then the count of differences and the writes taken by kind.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/command_bench.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/kept_history_reads.hpp"
#include "tests/support/kept_reads_walk.hpp"

namespace {

std::size_t env_number(const char* name, std::size_t fallback) {
  const char* text = std::getenv(name);
  return text == nullptr ? fallback : static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
}

void BM_KeptReadsWalk(benchmark::State& state) {
  const std::size_t steps = env_number("HM_WALK_STEPS", 100000);
  const std::size_t seed = env_number("HM_WALK_SEED", 20270101);
  for (auto _ : state) {
    hm::bench::BenchFolder folder("hm_kept_reads_walk");
    hm::test::KeptReadsWalk walk(folder.path, hm::test::small_create_args("Main"),
                                 hm::test::small_create_args("Other"));
    std::size_t differences = 0;
    walk.mismatch = [&](const std::string& what) {
      ++differences;
      std::printf("%s\n\n", what.c_str());
    };
    hm::test::add_kept_history_reads(walk);
    std::size_t taken = 0;
    walk.after_step = [&](std::size_t done) {
      taken = done;
      if (done % 1000 != 0) return;
      std::printf("%zu steps, %zu differences, %lld %s\n", done, differences,
                  static_cast<long long>(walk.state().at("year").as_int64()),
                  std::string(walk.state().at("phase").as_string()).c_str());
      std::fflush(stdout);
    };
    const std::size_t compared = walk.run(steps, seed, 1 << 30);
    std::printf("%zu reads compared over %zu steps, %zu differences\n", compared, taken, differences);
    std::printf("writes:\n");
    for (const auto& [kind, count] : walk.writes()) std::printf("  %-40s %zu\n", kind.c_str(), count);
    state.counters["differences"] = static_cast<double>(differences);
  }
}
BENCHMARK(BM_KeptReadsWalk)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
