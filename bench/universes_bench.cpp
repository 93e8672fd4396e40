// The universe list as the League Setup screen asks for it: the four shipped universes
// read and checked afresh, and twenty user folders read from disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/universes/library.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/universes/write_universe_folder.hpp"

namespace {

namespace fs = std::filesystem;
using hm::app::UniverseSummary;

// A library of twenty user universes, each a copy of "The Fifty" under its own name.
class UserLibrary {
 public:
  UserLibrary() {
    path_ = fs::temp_directory_path() /
            ("hm-universes-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    const hm::engine::Universe base =
        hm::app::load_shipped_universe(*hm::engine::find_shipped_universe("builtin-fifty"));
    for (int i = 1; i <= 20; ++i) {
      hm::engine::Universe copy = base;
      copy.name = "User League " + std::to_string(i);
      hm::app::write_universe_folder(path_, copy);
    }
  }
  ~UserLibrary() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_ListUniverses(benchmark::State& state) {
  const UserLibrary library;
  for (auto _ : state) {
    std::vector<UniverseSummary> rows = hm::app::list_universe_library(library.path());
    if (rows.size() != 24) state.SkipWithError("expected 24 rows");
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_ListUniverses)->Unit(benchmark::kMillisecond);

void BM_LoadDefaultUniverse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(hm::app::load_default_universe());
}
BENCHMARK(BM_LoadDefaultUniverse)->Unit(benchmark::kMillisecond);

}  // namespace
