// Twenty seasons of the default universe played by the commands a user sends, as the
// three-season test plays them: the time of every phase of every season, the save's size
// as each year closes, and the reads the screens make timed in the twentieth season
// (halfway through its regular season; the recruit board in its first recruiting week).
// A phase's time is its own work and the advance out of it: the regular season's holds the
// postseason's seeding, the postseason's the season's close, recruiting's the signing day,
// the class rankings' the players' development. The reads are timed apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/command_bench.hpp"
#include "engine/phase.hpp"
#include "tests/support/season_walk.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using Clock = std::chrono::steady_clock;

constexpr int kSeasons = 20;
constexpr int kReadRuns = 25;
constexpr int kWeeksBeforeReads = 7;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The bytes of the files in the folder whose names end in `suffix` (the save, its log).
std::uintmax_t file_bytes(const fs::path& folder, std::string_view suffix) {
  std::uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.ends_with(suffix)) total += e.file_size();
  }
  return total;
}

struct ReadTimes {
  std::string name;
  std::vector<double> ms;
};

class Career {
 public:
  explicit Career(const hm::bench::BenchFolder& folder)
      : folder_(folder), platform_(folder.path), run_([this](std::string_view name, const std::string& args) {
          return json::parse(hm::bench::run(session_, platform_, std::string(name), args));
        }) {}

  void play(benchmark::State& state) {
    run_("create_save", R"({"name":"Decades","universe":null,"rules":null})");
    json::value game = run_("choose_program", R"({"programId":1,"firstName":"Pat","lastName":"Doe",)"
                                               R"("recruiting":34,"scouting":33,"development":33})");
    for (int season = 1; season <= kSeasons; ++season) {
      std::array<double, hm::engine::kPhaseCount> times{};
      for (std::size_t phase = 0; phase < hm::engine::kPhaseCount; ++phase) {
        const std::string name(game.at("phase").as_string());
        if (season == kSeasons) game = sample_reads(name, std::move(game));
        const Clock::time_point start = Clock::now();
        game = hm::test::play_phase(run_, std::move(game));
        times[phase] = seconds_since(start);
      }
      for (double t : times) total_s_ += t;
      phase_times_.push_back(times);
      sizes_.push_back(file_bytes(folder_.path, ".sqlite"));
      wal_sizes_.push_back(file_bytes(folder_.path, ".sqlite-wal"));
    }
    report(state);
  }

 private:
  // Halfway through the regular season every screen's read but the recruit board's, which
  // is timed in the first recruiting week.
  json::value sample_reads(const std::string& phase, json::value game) {
    const std::int64_t program = hm::test::user_program(game);
    const std::string year = std::to_string(game.at("year").as_int64());
    if (phase == "regular_season") {
      for (int w = 0; w < kWeeksBeforeReads; ++w) game = run_("sim", R"({"scope":"week"})");
      const json::value roster = run_("roster", hm::test::program_args(program));
      const std::string player = std::to_string(roster.at("players").as_array().front().at("id").as_int64());
      const std::vector<std::pair<std::string, std::string>> reads = {
          {"game_state", "{}"},
          {"home_week", hm::test::program_args(program)},
          {"standings", "{}"},
          {"schedule", hm::test::program_args(program)},
          {"roster", hm::test::program_args(program)},
          {"budget", "{}"},
          {"history_timeline", "{}"},
          {"leaders", R"({"span":{"kind":"season","year":)" + year + R"(},"scope":{"kind":"national"}})"},
          {"player_profile", R"({"playerId":)" + player + "}"},
          {"season_preview", "{}"},
      };
      for (const auto& [name, args] : reads) time_read(name, args);
    } else if (phase == "recruiting") {
      time_read("recruits", "{}");
    }
    return game;
  }

  void time_read(const std::string& name, const std::string& args) {
    ReadTimes t{name, {}};
    for (int i = 0; i < kReadRuns; ++i) {
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(hm::bench::run(session_, platform_, name, args));
      t.ms.push_back(seconds_since(start) * 1000.0);
    }
    std::sort(t.ms.begin(), t.ms.end());
    reads_.push_back(std::move(t));
  }

  void report(benchmark::State& state) const {
    std::printf("\nseason");
    for (std::string_view p : hm::engine::kPhaseTexts) std::printf(" %10.10s", std::string(p).c_str());
    std::printf("   total_s  save_MB   wal_MB\n");
    std::array<double, hm::engine::kPhaseCount> sums{};
    double worst_season = 0.0;
    for (std::size_t s = 0; s < phase_times_.size(); ++s) {
      double season = 0.0;
      std::printf("%6zu", s + 1);
      for (std::size_t p = 0; p < hm::engine::kPhaseCount; ++p) {
        std::printf(" %10.3f", phase_times_[s][p]);
        season += phase_times_[s][p];
        sums[p] += phase_times_[s][p];
      }
      worst_season = std::max(worst_season, season);
      std::printf(" %9.3f %8.2f %8.2f\n", season, static_cast<double>(sizes_[s]) / 1e6,
                  static_cast<double>(wal_sizes_[s]) / 1e6);
    }
    std::printf("  mean");
    for (double sum : sums) std::printf(" %10.3f", sum / kSeasons);
    std::printf("\n\nread (season %d)      median_ms   worst_ms\n", kSeasons);
    for (const ReadTimes& t : reads_) {
      std::printf("%-20s %10.2f %10.2f\n", t.name.c_str(), t.ms[t.ms.size() / 2], t.ms.back());
    }
    std::printf("\n");

    state.counters["total_s"] = total_s_;
    state.counters["season_mean_s"] = total_s_ / kSeasons;
    state.counters["season_worst_s"] = worst_season;
    state.counters["save_MB"] = static_cast<double>(sizes_.back()) / 1e6;
    state.counters["MB_per_season"] =
        static_cast<double>(sizes_.back() - sizes_.front()) / 1e6 / static_cast<double>(kSeasons - 1);
    for (const ReadTimes& t : reads_) state.counters[t.name + "_worst_ms"] = t.ms.back();
  }

  const hm::bench::BenchFolder& folder_;
  hm::bench::BenchPlatform platform_;
  hm::app::Session session_;
  hm::test::CommandRunner run_;
  std::vector<std::array<double, hm::engine::kPhaseCount>> phase_times_;
  std::vector<std::uintmax_t> sizes_;
  std::vector<std::uintmax_t> wal_sizes_;
  std::vector<ReadTimes> reads_;
  double total_s_ = 0.0;
};

void BM_TwentySeasons(benchmark::State& state) {
  for (auto _ : state) {
    const hm::bench::BenchFolder folder("hm_decades_bench");
    Career career(folder);
    career.play(state);
  }
}
BENCHMARK(BM_TwentySeasons)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
