// A whole regular season of the default universe played at once, as `sim` "phase" plays
// it, then its postseason, with the time split into building sides, simulating and
// storing. The regular season runs with the next day played while a day is written (the
// game's way) and without, for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/lib/session.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/opening/history_warm.hpp"
#include "app/opening/open_save_slot.hpp"
#include "app/db/transaction.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "app/save/game_row.hpp"
#include "app/saves/new_save.hpp"
#include "app/season/bulk_store.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/season/phase_change.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kWholePhase = std::numeric_limits<std::int32_t>::max();

// This thread's CPU seconds: the close runs on the calling thread, so on a loaded machine
// its CPU time holds where the clock does not.
double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void remove_save(const fs::path& p) {
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
}

// A fresh copy of `from` at `work`, open in `session` with nothing read in the background.
void open_fresh_copy(hm::app::Session& session, const char* from, const fs::path& work) {
  remove_save(work);
  fs::copy_file(from, work);
  hm::app::set_history_warm(false);
  hm::app::install_open_save(session, "bench", hm::app::open_save_db(work));
  hm::app::set_history_warm(true);
}

const fs::path& regular_season_save() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_season_bench_template.sqlite";
    remove_save(p);
    auto db = hm::app::open_save_db(p);
    hm::app::insert_new_game_row(*db, "Bench", 20270101);
    hm::app::build_world(*db, hm::app::load_default_universe(), 20270101, hm::app::kFirstSeason);
    hm::app::ensure_regular_season(*db);
    db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

// The same save with its regular season played and its brackets seeded.
const fs::path& postseason_save() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_postseason_bench_template.sqlite";
    remove_save(p);
    fs::copy_file(regular_season_save(), p);
    auto db = hm::app::open_save_db(p);
    hm::app::run_season_days(*db, kWholePhase, std::nullopt);
    hm::app::advance_phase(*db);
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

void report(benchmark::State& state, const hm::app::DayRunTimes& times) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["games"] = static_cast<double>(times.games) / runs;
  state.counters["sides_s"] = std::chrono::duration<double>(times.sides).count() / runs;
  state.counters["simulate_s"] = std::chrono::duration<double>(times.simulate).count() / runs;
  state.counters["store_s"] = std::chrono::duration<double>(times.store).count() / runs;
  state.counters["commit_s"] = std::chrono::duration<double>(times.commit).count() / runs;
}

void play_phase(benchmark::State& state, const fs::path& from, bool pipeline) {
  const fs::path work = fs::temp_directory_path() / "hm_season_bench.sqlite";
  hm::app::DayRunTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    remove_save(work);
    fs::copy_file(from, work);
    auto db = hm::app::open_save_db(work);
    state.ResumeTiming();
    hm::app::run_season_days(*db, kWholePhase, std::nullopt, {0, &times, pipeline});
  }
  report(state, times);
}

// The phase played in runs that end on the day `last` gives for the next unplayed day, as
// `sim` "week" or "day" plays it, until `days` days are played (all with 0).
template <class Last>
void play_in_runs(benchmark::State& state, const fs::path& from, std::int32_t days, Last last) {
  const fs::path work = fs::temp_directory_path() / "hm_season_bench.sqlite";
  hm::app::DayRunTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    remove_save(work);
    fs::copy_file(from, work);
    auto db = hm::app::open_save_db(work);
    const std::int64_t year = hm::app::load_game_row(*db).year;
    std::optional<std::int32_t> first = hm::app::next_unplayed_day(*db, year);
    state.ResumeTiming();
    while (const std::optional<std::int32_t> day = hm::app::next_unplayed_day(*db, year)) {
      if (days > 0 && *day >= *first + days) break;
      hm::app::run_season_days(*db, last(*day), std::nullopt, {0, &times, true});
    }
  }
  report(state, times);
}

void BM_RegularSeasonByWeeks(benchmark::State& state) {
  play_in_runs(state, regular_season_save(), 0, [](std::int32_t day) { return 7 * (day / 7) + 6; });
}
BENCHMARK(BM_RegularSeasonByWeeks)->Unit(benchmark::kMillisecond)->Iterations(3);

// Three weeks of the regular season a day at a time.
void BM_RegularSeasonDayByDay(benchmark::State& state) {
  play_in_runs(state, regular_season_save(), 21, [](std::int32_t day) { return day; });
}
BENCHMARK(BM_RegularSeasonDayByDay)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RegularSeason(benchmark::State& state) { play_phase(state, regular_season_save(), true); }
BENCHMARK(BM_RegularSeason)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RegularSeasonDayAfterDay(benchmark::State& state) { play_phase(state, regular_season_save(), false); }
BENCHMARK(BM_RegularSeasonDayAfterDay)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Postseason(benchmark::State& state) { play_phase(state, postseason_save(), true); }
BENCHMARK(BM_Postseason)->Unit(benchmark::kMillisecond)->Iterations(3);

// The advance out of a played postseason: the season's close, its roll-up, awards, Rushmore,
// rivalries, boosters and evaluations.
void BM_SeasonClose(benchmark::State& state) {
  const fs::path work = fs::temp_directory_path() / "hm_season_bench.sqlite";
  for (auto _ : state) {
    state.PauseTiming();
    remove_save(work);
    fs::copy_file(postseason_save(), work);
    auto db = hm::app::open_save_db(work);
    hm::app::run_season_days(*db, kWholePhase, std::nullopt);
    state.ResumeTiming();
    hm::app::advance_phase(*db);
  }
}
BENCHMARK(BM_SeasonClose)->Unit(benchmark::kMillisecond)->Iterations(3);

// The save HM_BENCH_LATE_POSTSEASON names; none, with the bench skipped, without one.
const char* late_postseason_save(benchmark::State& state) {
  const char* from = std::getenv("HM_BENCH_LATE_POSTSEASON");
  if (from == nullptr) state.SkipWithError("HM_BENCH_LATE_POSTSEASON names no save");
  return from;
}

// HM_BENCH_LATE_POSTSEASON: a save standing at the start of a late season's postseason (the
// decades benchmark writes one with HM_DECADES_KEEP). Its postseason is played, then the
// advance out of it, each timed on its own.
// Arg 0: on the bare connection, so the closed season's history is read before the advance
// answers; arg 1: as the open save of a session, whose background reading takes it.
void BM_LatePostseason(benchmark::State& state) {
  const char* from = late_postseason_save(state);
  if (from == nullptr) {
    return;
  }
  const bool in_session = state.range(0) != 0;
  const fs::path work = fs::temp_directory_path() / "hm_season_bench_late.sqlite";
  double run_s = 0.0;
  double close_s = 0.0;
  double run_cpu_s = 0.0;
  double close_cpu_s = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    hm::app::Session session;
    open_fresh_copy(session, from, work);
    SQLite::Database& db = *session.open->conn;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = thread_cpu_seconds();
    hm::app::run_season_days(db, kWholePhase, std::nullopt);
    const auto played = std::chrono::steady_clock::now();
    const double cpu_played = thread_cpu_seconds();
    if (in_session) {
      hm::app::with_open_save(session, [](hm::app::OpenSave& save) { hm::app::advance_phase(*save.conn); });
    } else {
      hm::app::advance_phase(db);
    }
    close_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - played).count();
    close_cpu_s += thread_cpu_seconds() - cpu_played;
    run_s += std::chrono::duration<double>(played - start).count();
    run_cpu_s += cpu_played - cpu_start;
    state.PauseTiming();
    session.open.reset();  // the background reading stops here, untimed
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["run_s"] = run_s / runs;
  state.counters["close_s"] = close_s / runs;
  // The calling thread's share: the run's games simulated on the pool are not in it.
  state.counters["run_cpu_s"] = run_cpu_s / runs;
  state.counters["close_cpu_s"] = close_cpu_s / runs;
}
BENCHMARK(BM_LatePostseason)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A copy (named `name` in the temporary folder) of the save HM_BENCH_LATE_POSTSEASON names,
// its postseason played with nothing read in the background; none, with the bench skipped,
// without such a save.
std::unique_ptr<SQLite::Database> late_save_played(benchmark::State& state, const char* name) {
  const char* from = late_postseason_save(state);
  if (from == nullptr) {
    return nullptr;
  }
  const fs::path work = fs::temp_directory_path() / name;
  remove_save(work);
  fs::copy_file(from, work);
  hm::app::set_history_warm(false);
  auto db = hm::app::open_save_db(work);
  hm::app::set_history_warm(true);
  hm::app::run_season_days(*db, kWholePhase, std::nullopt);
  return db;
}

// The closed late season's reads of the close that stay the same once the close is done,
// timed one at a time over the save HM_BENCH_LATE_POSTSEASON names, played and closed once.
// Arg 0: Mount Rushmore's finished careers as of the closed year; arg 1: every career.
void BM_LateCloseReads(benchmark::State& state) {
  auto db = late_save_played(state, "hm_season_bench_late_closed.sqlite");
  if (!db) return;
  hm::app::advance_phase(*db);
  const std::int64_t year = hm::app::load_game_row(*db).year;
  std::size_t seasons = 0;
  for (auto _ : state) {
    const hm::engine::RushmoreCareers careers = state.range(0) == 0 ? hm::app::load_finished_careers(*db, year)
                                                                    : hm::app::load_rushmore_careers(*db);
    seasons = careers.seasons.size();
    benchmark::DoNotOptimize(careers);
  }
  state.counters["seasons"] = static_cast<double>(seasons);
}
BENCHMARK(BM_LateCloseReads)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// The close's roll-up of the late season's lines into player_seasons, its WAR and league
// totals, each time in a transaction rolled back after it.
void BM_LateRollUp(benchmark::State& state) {
  auto db = late_save_played(state, "hm_season_bench_late_rollup.sqlite");
  if (!db) return;
  const std::int64_t year = hm::app::load_game_row(*db).year;
  hm::app::RunPageCache cache(*db);
  for (auto _ : state) {
    hm::app::Transaction tx(*db);
    benchmark::DoNotOptimize(hm::app::roll_up_player_seasons(*db, year));
  }
}
BENCHMARK(BM_LateRollUp)->Unit(benchmark::kMillisecond)->Iterations(20);

// The advance out of the late postseason (as BM_LatePostseason/1, the postseason played
// untimed) with the Rushmore careers kept before it, as a save opened or a Rushmore screen
// shown during the season leaves them (arg 1), or with nothing kept (arg 0: the close reads
// them beside its first steps).
void BM_LateCloseKeptRushmore(benchmark::State& state) {
  const char* from = late_postseason_save(state);
  if (from == nullptr) {
    return;
  }
  const fs::path work = fs::temp_directory_path() / "hm_season_bench_late_kept.sqlite";
  double close_s = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    hm::app::Session session;
    open_fresh_copy(session, from, work);
    hm::app::run_season_days(*session.open->conn, kWholePhase, std::nullopt);
    if (state.range(0) != 0) {
      hm::app::with_open_save(session, [](hm::app::OpenSave& save) { hm::app::kept_rushmore(*save.conn); });
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    hm::app::with_open_save(session, [](hm::app::OpenSave& save) { hm::app::advance_phase(*save.conn); });
    close_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    session.open.reset();
    state.ResumeTiming();
  }
  state.counters["close_s"] = close_s / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LateCloseKeptRushmore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The late save's run of bracket days alone, ten times on a fresh copy opened each time
// (untimed): the share of the postseason that is not
// its close, with its store and commit (the line totals' upserts included) apart.
void BM_LatePostseasonRun(benchmark::State& state) {
  const char* from = late_postseason_save(state);
  if (from == nullptr) {
    return;
  }
  const fs::path work = fs::temp_directory_path() / "hm_season_bench_late_run.sqlite";
  double run_cpu_s = 0.0;
  hm::app::DayRunTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    remove_save(work);
    fs::copy_file(from, work);
    auto db = hm::app::open_save_db(work);  // no session: nothing reads in the background
    state.ResumeTiming();
    const double cpu_start = thread_cpu_seconds();
    hm::app::run_season_days(*db, kWholePhase, std::nullopt, {0, &times, true});
    run_cpu_s += thread_cpu_seconds() - cpu_start;
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["run_cpu_s"] = run_cpu_s / runs;
  state.counters["games"] = static_cast<double>(times.games) / runs;
  state.counters["store_s"] = std::chrono::duration<double>(times.store).count() / runs;
  state.counters["commit_s"] = std::chrono::duration<double>(times.commit).count() / runs;
}
BENCHMARK(BM_LatePostseasonRun)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The close's steps, for the step bench below.
#include "app/budget/budget_steps.hpp"
#include "app/career/career_steps.hpp"
#include "app/promotion/promotion_steps.hpp"
#include "app/rivalry/rivalry_steps.hpp"
#include "app/rushmore/rushmore_step.hpp"
#include "app/season/close_season.hpp"

namespace {

// One step of the close of the late season, timed alone, the steps before it run untimed
// first, each time in a transaction rolled back after it. Arg: the step, in the close's
// order (0 close_season ... 8 choose_coach_awards).
void BM_LateCloseStep(benchmark::State& state) {
  auto db = late_save_played(state, "hm_season_bench_late_step.sqlite");
  if (!db) return;
  const int timed = static_cast<int>(state.range(0));
  hm::app::RunPageCache cache(*db);
  for (auto _ : state) {
    state.PauseTiming();
    {
      hm::app::Transaction tx(*db);
      db->exec("UPDATE game SET phase = 'postseason_wrap' WHERE id = 1");
      const hm::app::GameRow row = hm::app::load_game_row(*db);
      hm::app::FieldingLineMap fielding;
      hm::app::RushmoreCandidates candidates;
      for (int step = 0; step <= timed; ++step) {
        if (step == timed) state.ResumeTiming();
        switch (step) {
          case 0: hm::app::close_season(*db, row.year); break;
          case 1: hm::app::decide_promotions(*db, row.year); break;
          case 2: fielding = hm::app::roll_up_player_seasons(*db, row.year); break;
          case 3: hm::app::choose_season_awards(*db, row.year, fielding); break;
          case 4: candidates = hm::app::refresh_rushmore_faces(*db, row.year); break;
          case 5: hm::app::update_rivalry_heat(*db, row.year); break;
          case 6: hm::app::update_boosters(*db, row, candidates); break;
          case 7: hm::app::evaluate_head_coaches(*db, row); break;
          default: hm::app::choose_coach_awards(*db, row.year); break;
        }
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LateCloseStep)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
