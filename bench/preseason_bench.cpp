// A late season's offseason phases: the save HM_BENCH_LATE_POSTSEASON names (a save at the
// start of a late postseason, as the decades benchmark keeps it with HM_DECADES_KEEP) is
// played by the screens' commands on to a phase once, and kept beside it as
// `<save>.<phase>`; then that phase is timed, each run on a fresh copy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/lib/session.hpp"
#include "app/opening/history_warm.hpp"
#include "app/opening/open_save_slot.hpp"
#include "bench/command_bench.hpp"
#include "tests/support/season_walk.hpp"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

void remove_save(const fs::path& p) {
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
}

// The save opened in a session, nothing read in the background.
void open_in(hm::app::Session& session, const fs::path& file) {
  hm::app::set_history_warm(false);
  hm::app::install_open_save(session, "bench", hm::app::open_save_db(file));
  hm::app::set_history_warm(true);
}

hm::test::CommandRunner runner(hm::app::Session& session) {
  return [&session](std::string_view name, const std::string& args) {
    return json::parse(hm::bench::call(session, std::string(name), args));
  };
}

// The late save played on to the next `phase`, made once.
std::string late_save_at(benchmark::State& state, const std::string& phase) {
  const char* from = std::getenv("HM_BENCH_LATE_POSTSEASON");
  if (from == nullptr) {
    state.SkipWithError("HM_BENCH_LATE_POSTSEASON names no save");
    return {};
  }
  const fs::path kept = std::string(from) + "." + phase;
  if (!fs::exists(kept)) {
    const fs::path work = fs::temp_directory_path() / "hm_preseason_bench_play.sqlite";
    remove_save(work);
    fs::copy_file(from, work);
    {
      hm::app::Session session;
      open_in(session, work);
      const hm::test::CommandRunner run = runner(session);
      json::value game = run("game_state", "{}");
      for (int guard = 0; guard < 12 && game.at("phase").as_string() != phase; ++guard) {
        game = hm::test::play_phase(run, std::move(game));
      }
      SQLite::Statement copy(*session.open->conn, "VACUUM INTO ?1");
      copy.bind(1, kept.string());
      copy.exec();
    }
    remove_save(work);
  }
  return kept.string();
}

// A fresh copy of `from` open in `session`, with its game state.
json::value open_copy(hm::app::Session& session, const std::string& from, const fs::path& work) {
  remove_save(work);
  fs::copy_file(from, work);
  open_in(session, work);
  return runner(session)("game_state", "{}");
}

// Arg 0: season_preview, the first read of the preseason; arg 1: the preseason's training
// picks and the advance out of it.
void BM_LatePreseason(benchmark::State& state) {
  const std::string from = late_save_at(state, "preseason");
  if (from.empty()) return;
  const fs::path work = fs::temp_directory_path() / "hm_preseason_bench.sqlite";
  for (auto _ : state) {
    state.PauseTiming();
    hm::app::Session session;
    json::value game = open_copy(session, from, work);
    const hm::test::CommandRunner run = runner(session);
    state.ResumeTiming();
    if (state.range(0) == 0) {
      benchmark::DoNotOptimize(run("season_preview", "{}"));
    } else {
      hm::test::spend_training_picks(run, hm::test::user_program(game));
      benchmark::DoNotOptimize(run("advance", "{}"));
    }
    state.PauseTiming();
    session.open.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LatePreseason)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The phase the late save is played on to, played and advanced out of as the decades
// benchmark times it, on a fresh copy each time.
void time_late_phase(benchmark::State& state, const std::string& phase) {
  const std::string from = late_save_at(state, phase);
  if (from.empty()) return;
  const fs::path work = fs::temp_directory_path() / ("hm_late_phase_bench_" + phase + ".sqlite");
  for (auto _ : state) {
    state.PauseTiming();
    hm::app::Session session;
    json::value game = open_copy(session, from, work);
    state.ResumeTiming();
    benchmark::DoNotOptimize(hm::test::play_phase(runner(session), std::move(game)));
    state.PauseTiming();
    session.open.reset();
    state.ResumeTiming();
  }
  remove_save(work);
}

// Four weeks left to the staff, signing day, and the advance out of recruiting.
void BM_LateRecruiting(benchmark::State& state) { time_late_phase(state, "recruiting"); }
BENCHMARK(BM_LateRecruiting)->Unit(benchmark::kMillisecond)->Iterations(3);

// The development report, then the advance into the new year (the closed year's box lines
// pruned, the new schedule, the poll).
void BM_LateNewYear(benchmark::State& state) { time_late_phase(state, "development"); }
BENCHMARK(BM_LateNewYear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
