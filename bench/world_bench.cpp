// World data: parsing the embedded tables and weighting hometowns around one
// school. Goals: under 50 ms and under 5 ms.
#include <benchmark/benchmark.h>

#include "engine/data/embedded.hpp"
#include "engine/rng.hpp"
#include "engine/world/hometown.hpp"
#include "engine/world/player_generation.hpp"
#include "engine/world/roster_library.hpp"
#include "engine/world/world_data.hpp"

namespace {

using namespace hm::engine;

void BM_LoadWorldData(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(load_world_data());
}
BENCHMARK(BM_LoadWorldData)->Unit(benchmark::kMillisecond);

void BM_HometownWeights(benchmark::State& state) {
  const WorldData world = load_world_data();
  for (auto _ : state) benchmark::DoNotOptimize(hometown_weights(world.cities, 33.2098, -87.5692));
}
BENCHMARK(BM_HometownWeights)->Unit(benchmark::kMillisecond);

void BM_GeneratePlayer(benchmark::State& state) {
  const WorldData world = load_world_data();
  const CumulativeWeights local = hometown_weights(world.cities, 33.2098, -87.5692);
  Rng rng(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(generate_player(world, Position::SS, 45.0, 2027, local, rng));
  }
}
BENCHMARK(BM_GeneratePlayer);

void BM_DecodeRosterLibrary(benchmark::State& state) {
  const std::string_view bytes = embedded_data("initial_rosters.qlr");
  for (auto _ : state) benchmark::DoNotOptimize(load_roster_library(bytes));
}
BENCHMARK(BM_DecodeRosterLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
