// The history reads that rank every closed season (leaders, leaderboard, Mount Rushmore,
// records_meta) and open_save, through the command table, on the 20-season save of
// twenty_season_save.hpp. Medians of 5 calls after one warm-up call; the first call after
// opening the save is listed apart. Prints every read and then the ten slowest.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/db/write_watch.hpp"
#include "app/records/kept_leader_lines.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/saves/save_files.hpp"
#include "bench/command_bench.hpp"
#include "bench/twenty_season_save.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;

struct Read {
  std::string name;
  std::string args;
};

struct Timed {
  std::string label;
  double median_ms = 0;
  std::size_t bytes = 0;
  double before_ms = 0;  // the same read with nothing kept: every line read and ranked anew
};

template <class Call>
double median_ms(Call&& call) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    call();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[kRuns / 2];
}

const std::vector<Read>& reads() {
  static const std::vector<Read> list = {
      {"leaders", R"({"span":{"kind":"season","year":2046},"scope":{"kind":"national"}})"},
      {"leaders", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"}})"},
      {"leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})"},
      {"leaders", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"conference","id":1}})"},
      {"leaders", R"({"span":{"kind":"career"},"scope":{"kind":"conference","id":1}})"},
      {"leaders", R"({"span":{"kind":"career"},"scope":{"kind":"program","id":1}})"},
      {"leaders", R"({"span":{"kind":"season","year":2047},"scope":{"kind":"program","id":1}})"},
      {"leaderboard", R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"HR","pitching":false})"},
      {"leaderboard", R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"ERA","pitching":true})"},
      {"leaderboard", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"national"},"stat":"WAR","pitching":false})"},
      {"leaderboard", R"({"span":{"kind":"best_seasons"},"scope":{"kind":"program","id":1},"stat":"AVG","pitching":false})"},
      {"rushmore", R"({"scope":{"kind":"national"}})"},
      {"rushmore", R"({"scope":{"kind":"conference","id":1}})"},
      {"rushmore", R"({"scope":{"kind":"program","id":1}})"},
      {"rushmore_candidates", "{}"},
      {"records_meta", "{}"},
  };
  return list;
}

void print(const char* title, const std::vector<Timed>& rows) {
  std::printf("\n%s\n%10s %10s %10s %8s  %s\n", title, "before ms", "after ms", "bytes", "ratio", "read");
  for (const Timed& t : rows) {
    if (t.before_ms == 0) {
      std::printf("%10s %10.1f %10zu %8s  %s\n", "-", t.median_ms, t.bytes, "-", t.label.c_str());
      continue;
    }
    std::printf("%10.1f %10.1f %10zu %8.1f  %s\n", t.before_ms, t.median_ms, t.bytes, t.before_ms / t.median_ms,
                t.label.c_str());
  }
}

void BM_KeptHistoryReads(benchmark::State& state) {
  for (auto _ : state) {
    hm::bench::BenchFolder folder("hm_kept_history_bench");
    hm::bench::BenchPlatform platform(folder.path);
    const fs::path saves = hm::app::saves_dir(platform);
    fs::create_directories(saves);
    // Made once and copied; remove the file to make it again.
    const fs::path made = fs::temp_directory_path() / "hm_kept_history_bench.sqlite";
    if (!fs::exists(made)) hm::bench::build_twenty_season_save(made);
    fs::copy_file(made, hm::app::save_file_path(saves, "bench"));

    hm::app::Session session;
    const std::string open_args = R"({"id":"bench"})";
    hm::bench::run(session, platform, "open_save", open_args);  // the open-time backfills, once
    hm::bench::run(session, platform, "close_save");

    std::vector<Timed> first;
    for (const Read& r : reads()) {
      hm::bench::run(session, platform, "open_save", open_args);
      const auto start = Clock::now();
      const std::size_t bytes = hm::bench::run(session, platform, r.name, r.args).size();
      first.push_back({r.name + " " + r.args,
                       std::chrono::duration<double, std::milli>(Clock::now() - start).count(), bytes});
      hm::bench::run(session, platform, "close_save");
    }

    std::vector<Timed> timed;
    const double open_ms = median_ms([&] {
      hm::bench::run(session, platform, "open_save", open_args);
      hm::bench::run(session, platform, "close_save");
    });
    hm::bench::run(session, platform, "open_save", open_args);
    SQLite::Database& db = *session.open->conn;
    // What every open paid before: the check of every page.
    const double check_ms = median_ms([&] { db.execAndGet("PRAGMA quick_check(1)"); });
    timed.push_back({"open_save (closed save)", open_ms, 0, open_ms + check_ms});
    for (const Read& r : reads()) {
      hm::app::set_history_stamps(false);
      std::size_t bytes = hm::bench::run(session, platform, r.name, r.args).size();
      const double before = median_ms([&] { hm::bench::run(session, platform, r.name, r.args); });
      hm::app::set_history_stamps(true);
      bytes = hm::bench::run(session, platform, r.name, r.args).size();
      const double ms = median_ms([&] { bytes = hm::bench::run(session, platform, r.name, r.args).size(); });
      timed.push_back({r.name + " " + r.args, ms, bytes, before});
    }
    // What the season close adds to its own run: reading the kept lines, ranking every
    // board, loading the Rushmore careers (each on a connection that has kept nothing).
    {
      auto fresh = hm::app::open_save_db(hm::app::save_file_path(saves, "bench"));
      const auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        return static_cast<double>(m.uordblks + m.hblkhd) / 1e6;
      };
      const double heap_before = heap();
      auto start = Clock::now();
      const auto lines = hm::app::kept_leader_lines(*fresh, 2047);
      const double read_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      start = Clock::now();
      hm::app::warm_kept_leader_lines(*fresh, 2047);
      const double rank_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      const double heap_lines = heap();
      start = Clock::now();
      const auto rushmore = hm::app::kept_rushmore(*fresh);
      const double rushmore_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      const double heap_rushmore = heap();
      std::printf("\nkept lines read %.1f ms (%zu seasons, %zu careers), every board ranked %.1f ms, "
                  "Rushmore careers %.1f ms\n",
                  read_ms, lines->seasons.size(), lines->career_count, rank_ms, rushmore_ms);
      // Heap in use held by what is kept (the connection's page cache included).
      std::printf("kept heap: leader lines and boards %.1f MB, Rushmore careers %.1f MB\n",
                  heap_lines - heap_before, heap_rushmore - heap_lines);
    }
    // records_meta's years before: one lookup of home_runs per game.
    const double years_before = median_ms([&] {
      SQLite::Statement q(db, "SELECT year FROM games WHERE home_runs IS NOT NULL UNION SELECT year FROM "
                              "player_seasons ORDER BY year DESC");
      while (q.executeStep()) {
      }
    });
    std::printf("\nrecords_meta years statement before: %.1f ms\n", years_before);
    hm::bench::run(session, platform, "close_save");

    print("First call after open_save", first);
    print("Median of 5 (after a warm-up call)", timed);
    std::sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.median_ms > b.median_ms; });
    timed.resize(std::min<std::size_t>(timed.size(), 10));
    print("Ten slowest", timed);
  }
}
BENCHMARK(BM_KeptHistoryReads)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

// Reading the kept lines on a connection that has kept nothing: what the first board after
// opening the save, and the season close, pay once.
void BM_KeptLinesRead(benchmark::State& state) {
  const fs::path made = fs::temp_directory_path() / "hm_kept_history_bench.sqlite";
  if (!fs::exists(made)) hm::bench::build_twenty_season_save(made);
  for (auto _ : state) {
    auto db = hm::app::open_save_db(made);
    benchmark::DoNotOptimize(hm::app::kept_leader_lines(*db, 2047));
  }
}
BENCHMARK(BM_KeptLinesRead)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
