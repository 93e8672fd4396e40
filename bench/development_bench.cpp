// The yearly development step over the default universe (about 10,500 players) and the
// development report of one program. Goals: under 500 ms and under 100 ms. Then the
// offseason's phases of a played career against its regular season.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "bench/command_bench.hpp"
#include "app/db/save_db.hpp"
#include "app/db/transaction.hpp"
#include "app/offseason/development_report.hpp"
#include "app/offseason/offseason_steps.hpp"
#include "app/save/game_row.hpp"
#include "app/saves/new_save.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"
#include "tests/support/season_walk.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& template_save() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_development_bench_template.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    auto db = hm::app::open_save_db(p);
    hm::app::insert_new_game_row(*db, "Bench", 20270101);
    hm::app::build_world(*db, hm::app::load_default_universe(), 20270101, hm::app::kFirstSeason);
    db->exec("UPDATE game SET phase = 'development', user_program_id = 1");
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

void BM_DevelopPlayers(benchmark::State& state) {
  auto db = hm::app::open_save_db(template_save());
  const hm::app::GameRow row = hm::app::load_game_row(*db);
  for (auto _ : state) {
    hm::app::Transaction tx(*db);  // rolled back after each run
    hm::app::develop_players(*db, row);
  }
  state.counters["players"] =
      static_cast<double>(db->execAndGet("SELECT COUNT(*) FROM players WHERE status = 'rostered'").getInt64());
}
BENCHMARK(BM_DevelopPlayers)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DevelopmentReport(benchmark::State& state) {
  const fs::path work = fs::temp_directory_path() / "hm_development_bench.sqlite";
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(work.string() + suffix);
  fs::copy_file(template_save(), work);
  auto db = hm::app::open_save_db(work);
  hm::app::develop_players(*db, hm::app::load_game_row(*db));
  for (auto _ : state) benchmark::DoNotOptimize(hm::app::development_report(*db, 1));
}
BENCHMARK(BM_DevelopmentReport)->Unit(benchmark::kMillisecond);

// The offseason's phases of a played career, timed from one copy of the save: the default
// universe played by commands to the class rankings of a later season, then each run
// starts again from that copy and times the class rankings (and the players' development
// made on leaving them), the development phase (and the new year made on leaving it) and
// the preseason, beside the regular season they are measured against. Phase times as in
// the decades benchmark: the phase's screens, then its advance.
class PlayedCareer {
 public:
  explicit PlayedCareer(const hm::bench::BenchFolder& folder)
      : folder_(folder), platform_(folder.path), run_([this](std::string_view name, const std::string& args) {
          return boost::json::parse(hm::bench::run(session_, platform_, std::string(name), args));
        }) {}

  // Plays to the class rankings of the third season (HM_OFFSEASON_SEASONS sets another) and
  // keeps the saves folder aside; with HM_OFFSEASON_KEPT naming a folder, the copy is kept
  // there and reused by later runs.
  void prepare() {
    if (fs::exists(kept() / "offseason.sqlite")) return;
    const char* seasons = std::getenv("HM_OFFSEASON_SEASONS");
    const std::int64_t last = seasons != nullptr && *seasons != 0 ? std::stoll(seasons) : 3;
    run_("create_save", R"({"name":"Offseason","universe":null,"rules":null})");
    boost::json::value game = run_("choose_program", R"({"programId":1,"firstName":"Pat","lastName":"Doe",)"
                                                      R"("recruiting":34,"scouting":33,"development":33})");
    const std::int64_t first_year = game.at("year").as_int64();
    while (!(game.at("year").as_int64() == first_year + last - 1 && game.at("phase").as_string() == "class_rankings")) {
      game = hm::test::play_phase(run_, std::move(game));
    }
    run_("close_save", "{}");
    fs::remove_all(kept());
    fs::copy(folder_.path / "saves", kept(), fs::copy_options::recursive);
  }

  // One run from the kept copy: the seconds of class rankings, development, preseason and
  // the regular season.
  std::array<double, 4> run_once() {
    fs::remove_all(folder_.path / "saves");
    fs::copy(kept(), folder_.path / "saves", fs::copy_options::recursive);
    boost::json::value game = run_("open_save", R"({"id":"offseason"})");
    std::array<double, 4> out{};
    for (double& seconds : out) {
      const auto start = std::chrono::steady_clock::now();
      game = hm::test::play_phase(run_, std::move(game));
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    run_("close_save", "{}");
    return out;
  }

 private:
  fs::path kept() const {
    const char* env = std::getenv("HM_OFFSEASON_KEPT");
    return env != nullptr && *env != 0 ? fs::path(env) : folder_.path / "kept";
  }

  const hm::bench::BenchFolder& folder_;
  hm::bench::BenchPlatform platform_;
  hm::app::Session session_;
  hm::test::CommandRunner run_;
};

void BM_OffseasonPhases(benchmark::State& state) {
  const hm::bench::BenchFolder folder("hm_offseason_phases_bench");
  PlayedCareer career(folder);
  career.prepare();
  std::array<double, 4> sums{};
  for (auto _ : state) {
    const std::array<double, 4> t = career.run_once();
    for (std::size_t i = 0; i < t.size(); ++i) sums[i] += t[i];
  }
  const double regular = sums[3];
  state.counters["class_rankings_share"] = sums[0] / regular;
  state.counters["development_share"] = sums[1] / regular;
  state.counters["preseason_share"] = sums[2] / regular;
  state.counters["regular_s"] = regular / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OffseasonPhases)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
