// The main road into a season, through the real command table on one thread: creating a
// save of the default league with its first recruiting cycle (goal under 1.5 s), the world's
// player ratings (under 150 ms),
// the save list with 20 saves (under 200 ms), a regular season through `sim` (under
// 0.7 s on 4 threads) and opening a played save of about 20 MB, with the cost of SQLite's
// quick check that the open runs.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/game_state/game_state.hpp"
#include "app/opening/fill_new_save.hpp"
#include "app/opening/open_save_slot.hpp"
#include "app/saves/new_save.hpp"
#include "app/universes/shipped_loader.hpp"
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

// The save built the way it was before it was built in memory: on its working file in
// write-ahead-log mode, the log folded in, renamed, reopened and handed to the session.
void create_on_disk(Session& session, const fs::path& saves, const std::string& id) {
  const fs::path path = saves / (id + ".sqlite");
  const fs::path working = saves / (id + ".sqlite-new");
  {
    auto db = open_save_db(working);
    fill_new_save(*db, id, load_default_universe(), Rules{}, static_cast<std::int64_t>(new_save_seed_now()));
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  fs::rename(working, path);
  auto conn = open_save_db(path);
  benchmark::DoNotOptimize(build_game_state(*conn, id));
  install_open_save(session, id, std::move(conn));
}

double median_ms(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  return runs.empty() ? 0.0 : runs[runs.size() / 2];
}

// create_save against the same save built on disk, taken in turns (which goes first
// alternates), so that both see the same load: the medians and their ratio.
void BM_CreateDefaultSaveAgainstOnDisk(benchmark::State& state) {
  BenchFolder folder;
  BenchPlatform platform(folder.path);
  Session session;
  const fs::path saves = folder.path / "saves";
  run(session, platform, "create_save", create_args("Warm"));  // world data and libraries decoded
  std::vector<double> disk, command;
  int n = 0;
  for (auto _ : state) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool on_disk = (turn == 0) == (n % 2 == 0);
      const auto started = std::chrono::steady_clock::now();
      if (on_disk) create_on_disk(session, saves, "disk-" + std::to_string(n));
      else run(session, platform, "create_save", create_args("Command " + std::to_string(n)));
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      (on_disk ? disk : command).push_back(ms);
    }
    ++n;
  }
  state.counters["disk_ms"] = median_ms(disk);
  state.counters["command_ms"] = median_ms(command);
  state.counters["ratio"] = median_ms(command) / median_ms(disk);
}
BENCHMARK(BM_CreateDefaultSaveAgainstOnDisk)->Unit(benchmark::kMillisecond)->Iterations(9);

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

// A closed save of the default league in its regular season, the program chosen.
fs::path regular_season_file(Session& session, Platform& platform, const fs::path& folder) {
  run(session, platform, "create_save", create_args("Season"));
  run(session, platform, "choose_program",
      R"({"programId":1,"firstName":"Pat","lastName":"Rowan","recruiting":40,"scouting":30,"development":30})");
  run(session, platform, "advance", "{}");
  run(session, platform, "close_save", "{}");
  return folder / "saves" / "season.sqlite";
}

void BM_SimRegularSeason(benchmark::State& state) {
  BenchFolder folder;
  BenchPlatform platform(folder.path);
  Session session;
  const fs::path start = regular_season_file(session, platform, folder.path);
  const fs::path kept = folder.path / "regular-season.sqlite";
  fs::copy_file(start, kept);
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(kept, start, fs::copy_options::overwrite_existing);
    run(session, platform, "open_save", R"({"id":"season"})");
    state.ResumeTiming();
    benchmark::DoNotOptimize(run(session, platform, "sim", R"({"scope":"phase"})"));
    state.PauseTiming();
    run(session, platform, "close_save", "{}");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SimRegularSeason)->Unit(benchmark::kMillisecond)->Iterations(3);

// A season and its postseason played: the size of a save after its first year.
void BM_OpenPlayedSave(benchmark::State& state) {
  BenchFolder folder;
  BenchPlatform platform(folder.path);
  Session session;
  const fs::path file = regular_season_file(session, platform, folder.path);
  run(session, platform, "open_save", R"({"id":"season"})");
  run(session, platform, "sim", R"({"scope":"phase"})");
  run(session, platform, "advance", "{}");
  run(session, platform, "sim", R"({"scope":"phase"})");
  run(session, platform, "close_save", "{}");
  std::chrono::duration<double> check{0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(run(session, platform, "open_save", R"({"id":"season"})"));
    state.PauseTiming();
    run(session, platform, "close_save", "{}");
    {
      SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
      const auto started = std::chrono::steady_clock::now();
      db.execAndGet("PRAGMA quick_check(1)");
      check += std::chrono::steady_clock::now() - started;
    }
    state.ResumeTiming();
  }
  state.counters["file_mb"] = static_cast<double>(fs::file_size(file)) / 1e6;
  state.counters["quick_check_ms"] = 1000.0 * check.count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenPlayedSave)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
