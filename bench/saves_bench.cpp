// The main road into a season, through the real command table on one thread: creating a
// save of the default league (goal under 2 s), the world's player ratings (under 150 ms)
// and the save list with 20 saves (under 200 ms).
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/dispatcher.hpp"
#include "app/lib/platform.hpp"
#include "app/lib/session.hpp"
#include "app/services/data_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace hm::app;

class BenchPlatform : public Platform {
 public:
  explicit BenchPlatform(fs::path data) : data_(std::move(data)) {}
  fs::path app_data_dir() const override { return data_; }
  void open_path(const fs::path&) override {}
  void request_exit(int) override {}
  void set_main_fullscreen(bool) override {}

 private:
  fs::path data_;
};

// A data folder of its own, removed with everything in it.
struct BenchFolder {
  fs::path path = fs::temp_directory_path() / ("hm-saves-bench-" + std::to_string(::getpid()));
  BenchFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
    reset_data_folder_for_tests();
    record_data_folder(path);
  }
  ~BenchFolder() { fs::remove_all(path); }
};

std::string run(Session& session, Platform& platform, const std::string& name, const std::string& args) {
  const CommandSpec* spec = command_table().find(name);
  if (spec == nullptr) throw std::runtime_error("no command " + name);
  bool ok = false;
  std::string text;
  CommandRequest request{name, boost::json::parse(args), [&](bool good, std::string reply) {
                           ok = good;
                           text = std::move(reply);
                         }};
  run_command(*spec, request, session, platform);
  if (!ok) throw std::runtime_error(name + ": " + text);
  return text;
}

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
