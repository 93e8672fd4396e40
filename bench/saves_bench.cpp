// The main road into a season, through the real command table on one thread: creating a
// save of the default league with its first recruiting cycle (goal under 3 s), the world's player ratings (under 150 ms)
// and the save list with 20 saves (under 200 ms).
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/command_bench.hpp"

namespace {

namespace fs = std::filesystem;
using namespace hm::app;
using hm::bench::BenchPlatform;
using hm::bench::run;

struct BenchFolder : hm::bench::BenchFolder {
  BenchFolder() : hm::bench::BenchFolder("hm-saves-bench") {}
};

std::string create_args(const std::string& name) {
  return R"({"name":")" + name + R"(","universe":null,"rules":null})";
}

void BM_CreateDefaultSave(benchmark::State& state) {
  BenchFolder folder;
  BenchPlatform platform(folder.path);
  Session session;
  int n = 0;
  for (auto _ : state) {
    const std::string name = "Bench " + std::to_string(n++);
    benchmark::DoNotOptimize(run(session, platform, "create_save", create_args(name)));
  }
}
BENCHMARK(BM_CreateDefaultSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlayerRatings(benchmark::State& state) {
  BenchFolder folder;
  BenchPlatform platform(folder.path);
  Session session;
  run(session, platform, "create_save", create_args("Ratings"));
  for (auto _ : state) benchmark::DoNotOptimize(run(session, platform, "player_ratings", "{}"));
}
BENCHMARK(BM_PlayerRatings)->Unit(benchmark::kMillisecond);

void BM_ListTwentySaves(benchmark::State& state) {
  BenchFolder folder;
  BenchPlatform platform(folder.path);
  Session session;
  run(session, platform, "create_save", create_args("Save 0"));
  run(session, platform, "close_save", "{}");
  // Copies of one closed save stand in for twenty saves of the same size.
  const fs::path saves = folder.path / "saves";
  for (int i = 1; i < 20; ++i) fs::copy_file(saves / "save-0.sqlite", saves / ("save-" + std::to_string(i) + ".sqlite"));
  for (auto _ : state) benchmark::DoNotOptimize(run(session, platform, "list_saves", "{}"));
}
BENCHMARK(BM_ListTwentySaves)->Unit(benchmark::kMillisecond);

}  // namespace
