// Twenty seasons of the default universe played by the commands a user sends, as the
// three-season test plays them: the time of every phase of every season, the save's size
// as each year closes, and the reads the screens make timed in the twentieth season
// (halfway through its regular season; the recruit board in its first recruiting week).
// Commands go through the dispatcher's worker pool, as the shells send them, so the memory
// by season is that of a running game. Each phase is also given as a share of the same
// run's regular season, which holds on a loaded machine where the seconds do not.
// A phase's time is its own work and the advance out of it: the regular season's holds the
// postseason's seeding, the postseason's the season's close, recruiting's the signing day,
// the class rankings' the players' development. The reads are timed apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "bench/command_bench.hpp"
#include "app/lib/dispatcher.hpp"
#include "engine/phase.hpp"
#include "tests/support/season_walk.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using Clock = std::chrono::steady_clock;

// HM_DECADES_SEASONS plays fewer seasons, for a quick look; the goals are for twenty.
const int kSeasons = [] {
  const char* n = std::getenv("HM_DECADES_SEASONS");
  return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : 20;
}();
constexpr int kReadRuns = 25;
constexpr int kWeeksBeforeReads = 7;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The CPU seconds of every thread of this process so far: on a loaded machine a phase's
// share by CPU time holds better than by the clock.
double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The bytes of the files in the folder whose names end in `suffix` (the save, its log).
std::uintmax_t file_bytes(const fs::path& folder, std::string_view suffix) {
  std::uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.ends_with(suffix)) total += e.file_size();
  }
  return total;
}

// This process's resident memory (VmRSS) in bytes.
std::uintmax_t resident_bytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::stoull(line.substr(6)) * 1024;
  }
  return 0;
}

// The resident size once it has settled (as web_memory.mjs reads it): readings 250 ms apart
// until the last five lie within 1 MB, at most 8 s, and their median. Read at once it moves
// by half its size with whether the idle trim after the last command has run yet.
std::uintmax_t settled_resident_bytes() {
  constexpr std::size_t kReadings = 5;
  constexpr std::uintmax_t kWithin = 1000 * 1000;
  std::vector<std::uintmax_t> readings;
  for (int tries = 0; tries < 32; ++tries) {
    if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    readings.push_back(resident_bytes());
    if (readings.size() < kReadings) continue;
    std::vector<std::uintmax_t> last(readings.end() - kReadings, readings.end());
    std::sort(last.begin(), last.end());
    if (last.back() - last.front() <= kWithin || tries == 31) return last[kReadings / 2];
  }
  return readings.back();
}

double mb(std::uintmax_t bytes) { return static_cast<double>(bytes) / 1e6; }

struct ReadTimes {
  std::string name;
  std::vector<double> ms;
};

// Time spent on a phase apart from its timed advance.
struct PhaseTime {
  double seconds = 0.0;
  double cpu_seconds = 0.0;
};

class Career {
 public:
  explicit Career(const hm::bench::BenchFolder& folder)
      : folder_(folder),
        platform_(folder.path),
        dispatcher_(hm::app::command_table(), session_, platform_),
        run_([this](std::string_view name, const std::string& args) {
          const Clock::time_point start = Clock::now();
          json::value reply = json::parse(dispatch(std::string(name), args));
          const std::uintmax_t wal = file_bytes(folder_.path, ".sqlite-wal");
          // HM_DECADES_COMMANDS: every command's time and the log it leaves, for finding a
          // phase's slow step or what holds the log.
          if (std::getenv("HM_DECADES_COMMANDS") != nullptr) {
            std::fprintf(stderr, "command %s %s %.1f ms, log %ju bytes\n", std::string(name).c_str(), args.c_str(),
                         seconds_since(start) * 1000.0, wal);
          }
          wal_peak_ = std::max(wal_peak_, wal);
          return reply;
        }) {}

  void play(benchmark::State& state) {
    run_("create_save", R"({"name":"Decades","universe":null,"rules":null})");
    json::value game = run_("choose_program", R"({"programId":1,"firstName":"Pat","lastName":"Doe",)"
                                               R"("recruiting":34,"scouting":33,"development":33})");
    for (int season = 1; season <= kSeasons; ++season) {
      std::array<double, hm::engine::kPhaseCount> times{};
      for (std::size_t phase = 0; phase < hm::engine::kPhaseCount; ++phase) {
        const std::string name(game.at("phase").as_string());
        // The weeks played before the reads are the phase's own time; the reads are not.
        PhaseTime early;
        if (season == kSeasons) game = sample_reads(name, std::move(game), early);
        if (season == kSeasons && name == "postseason") keep_copy();
        const Clock::time_point start = Clock::now();
        const double cpu_start = process_cpu_seconds();
        game = hm::test::play_phase(run_, std::move(game));
        times[phase] = seconds_since(start) + early.seconds;
        cpu_sums_[phase] += process_cpu_seconds() - cpu_start + early.cpu_seconds;
      }
      for (double t : times) total_s_ += t;
      phase_times_.push_back(times);
      sizes_.push_back(file_bytes(folder_.path, ".sqlite"));
      wal_sizes_.push_back(wal_peak_);
      wal_peak_ = 0;
      memory_.push_back(settled_resident_bytes());
    }
    run_("close_save", "{}");
    wal_after_close_ = file_bytes(folder_.path, ".sqlite-wal");
    report(state);
  }

 private:
  // HM_DECADES_KEEP: the last season's save as its postseason begins is written there, for
  // the season benchmark's postseason from a long career.
  void keep_copy() const {
    const char* keep = std::getenv("HM_DECADES_KEEP");
    if (keep == nullptr) return;
    for (const auto& e : fs::recursive_directory_iterator(folder_.path)) {
      if (!e.is_regular_file() || !e.path().filename().string().ends_with(".sqlite")) continue;
      fs::remove(keep);
      SQLite::Database source(e.path().string(), SQLite::OPEN_READONLY);
      SQLite::Statement copy(source, "VACUUM INTO ?1");
      copy.bind(1, std::string(keep));
      copy.exec();
      return;
    }
  }

  // One command through the worker pool, answered with its reply's text.
  std::string dispatch(const std::string& name, const std::string& args) {
    std::promise<std::pair<bool, std::string>> answer;
    hm::app::CommandRequest request{name, json::parse(args), [&](bool ok, std::string text) {
                                      answer.set_value({ok, std::move(text)});
                                    }};
    if (!dispatcher_.dispatch(request)) throw std::runtime_error("no command " + name);
    auto [ok, text] = answer.get_future().get();
    if (!ok) throw std::runtime_error(name + ": " + text);
    return text;
  }

  // Halfway through the regular season every screen's read but the recruit board's, which
  // is timed in the first recruiting week. `played`: the time of the weeks played first.
  json::value sample_reads(const std::string& phase, json::value game, PhaseTime& played) {
    const std::int64_t program = hm::test::user_program(game);
    const std::string year = std::to_string(game.at("year").as_int64());
    if (phase == "regular_season") {
      const Clock::time_point start = Clock::now();
      const double cpu_start = process_cpu_seconds();
      // In one run, as the rest of the season is played: week by week costs more.
      game = run_("sim", R"({"scope":{"to_week":)" + std::to_string(kWeeksBeforeReads + 1) + "}}");
      played = {seconds_since(start), process_cpu_seconds() - cpu_start};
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
      benchmark::DoNotOptimize(dispatch(name, args));
      t.ms.push_back(seconds_since(start) * 1000.0);
    }
    std::sort(t.ms.begin(), t.ms.end());
    reads_.push_back(std::move(t));
  }

  void report(benchmark::State& state) const {
    std::printf("\nseason");
    for (std::string_view p : hm::engine::kPhaseTexts) std::printf(" %10.10s", std::string(p).c_str());
    std::printf("   total_s  save_MB   wal_MB   rss_MB\n");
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
      std::printf(" %9.3f %8.2f %8.2f %8.1f\n", season, mb(sizes_[s]), mb(wal_sizes_[s]), mb(memory_[s]));
    }
    std::printf("  mean");
    for (double sum : sums) std::printf(" %10.3f", sum / kSeasons);

    // Shares of the regular season, from the sums over every season of this run.
    const double regular = sums[static_cast<std::size_t>(hm::engine::Phase::regular_season)];
    std::printf("\n share");
    for (double sum : sums) std::printf(" %10.3f", sum / regular);
    std::printf(" %9.3f  (of the regular season)\n", total_s_ / regular);
    const double regular_cpu = cpu_sums_[static_cast<std::size_t>(hm::engine::Phase::regular_season)];
    double total_cpu = 0.0;
    std::printf("   cpu");
    for (double sum : cpu_sums_) {
      std::printf(" %10.3f", sum / regular_cpu);
      total_cpu += sum;
    }
    std::printf(" %9.3f  (of the regular season, by CPU time)\n", total_cpu / regular_cpu);
    const auto share = [&](hm::engine::Phase p) { return sums[static_cast<std::size_t>(p)] / regular; };
    const std::uintmax_t wal_peak = *std::max_element(wal_sizes_.begin(), wal_sizes_.end());
    const double memory_growth = static_cast<double>(memory_.back()) / static_cast<double>(memory_[std::min<std::size_t>(4, memory_.size() - 1)]);
    std::printf("\ngoal                             now     goal\n");
    std::printf("season / regular season     %8.3f   <= 2\n", total_s_ / regular);
    std::printf("postseason / regular season %8.3f   <= 0.15\n", share(hm::engine::Phase::postseason));
    std::printf("recruiting / regular season %8.3f   <= 0.5\n", share(hm::engine::Phase::recruiting));
    std::printf("development / regular season%8.3f   <= 0.25\n", share(hm::engine::Phase::development));
    std::printf("WAL while playing, MB       %8.2f   < 8\n", mb(wal_peak));
    std::printf("WAL after closing, MB       %8.2f   0\n", mb(wal_after_close_));
    std::printf("memory after season %d, MB  %8.1f   < 150\n", kSeasons, mb(memory_.back()));
    std::printf("memory season %d / season 5 %8.3f   <= 1.2\n", kSeasons, memory_growth);

    std::printf("\nread (season %d)      median_ms   worst_ms\n", kSeasons);
    for (const ReadTimes& t : reads_) {
      std::printf("%-20s %10.2f %10.2f\n", t.name.c_str(), t.ms[t.ms.size() / 2], t.ms.back());
    }
    std::printf("\n");

    state.counters["total_s"] = total_s_;
    state.counters["season_mean_s"] = total_s_ / kSeasons;
    state.counters["season_worst_s"] = worst_season;
    state.counters["season_share"] = total_s_ / regular;
    state.counters["save_MB"] = mb(sizes_.back());
    state.counters["wal_peak_MB"] = mb(wal_peak);
    state.counters["rss_MB"] = mb(memory_.back());
    state.counters["MB_per_season"] =
        static_cast<double>(sizes_.back() - sizes_.front()) / 1e6 / static_cast<double>(kSeasons - 1);
    for (const ReadTimes& t : reads_) state.counters[t.name + "_worst_ms"] = t.ms.back();
  }

  const hm::bench::BenchFolder& folder_;
  hm::bench::BenchPlatform platform_;
  hm::app::Session session_;
  hm::app::Dispatcher dispatcher_;
  hm::test::CommandRunner run_;
  std::vector<std::array<double, hm::engine::kPhaseCount>> phase_times_;
  std::array<double, hm::engine::kPhaseCount> cpu_sums_{};  // CPU seconds by phase, every season
  std::vector<std::uintmax_t> sizes_;
  std::vector<std::uintmax_t> wal_sizes_;  // the largest after any command of the season
  std::vector<std::uintmax_t> memory_;     // resident after the season
  std::uintmax_t wal_peak_ = 0;
  std::uintmax_t wal_after_close_ = 0;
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
