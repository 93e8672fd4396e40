// Opening saves: a new file migrated through every version, and a current file.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/db/save_db.hpp"

namespace {

namespace fs = std::filesystem;

fs::path bench_dir() {
  const fs::path dir = fs::temp_directory_path() / "hm-save-db-bench";
  fs::create_directories(dir);
  return dir;
}

void remove_save(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
}

void BM_CreateAndMigrateEmptySave(benchmark::State& state) {
  const fs::path file = bench_dir() / "new.sqlite";
  for (auto _ : state) {
    state.PauseTiming();
    remove_save(file);
    state.ResumeTiming();
    auto db = hm::app::open_save_db(file);
    state.PauseTiming();
    db.reset();  // closing folds the log back into the file: not part of opening
    state.ResumeTiming();
  }
  remove_save(file);
}
BENCHMARK(BM_CreateAndMigrateEmptySave)->Unit(benchmark::kMillisecond);

void BM_OpenCurrentSave(benchmark::State& state) {
  const fs::path file = bench_dir() / "current.sqlite";
  remove_save(file);
  hm::app::open_save_db(file).reset();
  for (auto _ : state) {
    auto db = hm::app::open_save_db(file);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  remove_save(file);
}
BENCHMARK(BM_OpenCurrentSave)->Unit(benchmark::kMillisecond);

}  // namespace
