// The season close's statistics steps (roll-up, league totals and WAR, season bests,
// awards and finalists) over a played regular season of the default universe, and the
// `awards` command's work on the closed year.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <limits>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/db/transaction.hpp"
#include "app/lib/reply_json.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "app/records/award_entries.hpp"
#include "app/saves/new_save.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"

namespace {

namespace fs = std::filesystem;

// A default-universe save whose 2027 regular season has been played; made once.
const fs::path& played_save() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_stats_bench_played.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    auto db = hm::app::open_save_db(p);
    hm::app::insert_new_game_row(*db, "Bench", 20270101);
    hm::app::build_world(*db, hm::app::load_default_universe(), 20270101, hm::app::kFirstSeason);
    hm::app::ensure_regular_season(*db);
    db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
    hm::app::run_season_days(*db, std::numeric_limits<std::int32_t>::max(), std::nullopt);
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

std::unique_ptr<SQLite::Database> fresh_copy(const char* name) {
  const fs::path work = fs::temp_directory_path() / name;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(work.string() + suffix);
  fs::copy_file(played_save(), work);
  return hm::app::open_save_db(work);
}

// Each run is rolled back, so every iteration closes the same season.
void BM_SeasonCloseStatistics(benchmark::State& state) {
  auto db = fresh_copy("hm_stats_bench_close.sqlite");
  const auto lines = db->execAndGet("SELECT COUNT(*) FROM batting_lines").getInt64();
  for (auto _ : state) {
    hm::app::Transaction tx(*db);
    hm::app::roll_up_player_seasons(*db, hm::app::kFirstSeason);
    hm::app::choose_season_awards(*db, hm::app::kFirstSeason);
    state.PauseTiming();
    state.counters["seasons"] =
        static_cast<double>(db->execAndGet("SELECT COUNT(*) FROM player_seasons").getInt64());
    state.counters["awards"] = static_cast<double>(db->execAndGet("SELECT COUNT(*) FROM awards").getInt64());
    state.ResumeTiming();
  }
  state.counters["batting_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_SeasonCloseStatistics)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AwardsCommand(benchmark::State& state) {
  auto db = fresh_copy("hm_stats_bench_awards.sqlite");
  {
    hm::app::Transaction tx(*db);
    hm::app::roll_up_player_seasons(*db, hm::app::kFirstSeason);
    hm::app::choose_season_awards(*db, hm::app::kFirstSeason);
    tx.commit();
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto entries = hm::app::load_award_entries(*db, hm::app::AwardTable::awards,
                                                     hm::app::AwardFilter::year,
                                                     {hm::app::kFirstSeason});
    bytes = hm::app::write_reply(hm::app::award_entries_reply(entries)).size();
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AwardsCommand)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

namespace {

// The same, late in the next season: the closed year's games stand in for the live year's,
// so the reply also sums a whole season of live box lines.
void BM_AwardsCommandLiveYear(benchmark::State& state) {
  auto db = fresh_copy("hm_stats_bench_awards_live.sqlite");
  {
    hm::app::Transaction tx(*db);
    hm::app::roll_up_player_seasons(*db, hm::app::kFirstSeason);
    hm::app::choose_season_awards(*db, hm::app::kFirstSeason);
    db->exec("UPDATE games SET year = year + 1");
    db->exec("UPDATE game SET year = year + 1");
    tx.commit();
  }
  for (auto _ : state) {
    const auto entries = hm::app::load_award_entries(*db, hm::app::AwardTable::awards,
                                                     hm::app::AwardFilter::year,
                                                     {hm::app::kFirstSeason});
    benchmark::DoNotOptimize(hm::app::write_reply(hm::app::award_entries_reply(entries)));
  }
}
BENCHMARK(BM_AwardsCommandLiveYear)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
