// The history and leaders reads over a 20-season save: the default universe's 2027 season
// played and closed, then its games, player seasons, league totals, awards and season bests
// copied to 2028 to 2046 beside a synthetic set of season rows, rankings and finals per
// year. The game stands in 2047 before its first game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <limits>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/db/transaction.hpp"
#include "app/history/records_meta.hpp"
#include "app/history/season_rows.hpp"
#include "app/lib/reply_json.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "app/records/history_timeline.hpp"
#include "app/records/leaders.hpp"
#include "app/saves/new_save.hpp"
#include "app/season/day_runner.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"

namespace {

namespace fs = std::filesystem;
using hm::app::kFirstSeason;
constexpr int kSeasons = 20;
// The last year with closed rows: 2027 + 20 - 1 = 2046. The year after it, 2047, is written out in
// the game row and the leaders call below, so a change of kSeasons has to reach those too.
constexpr int kLastClosed = kFirstSeason + kSeasons - 1;

// Every column of a table but `year` and `id`, in table order, for copies with a shifted year.
std::string other_columns(SQLite::Database& db, const char* table) {
  SQLite::Statement q(db, "SELECT name FROM pragma_table_info(?1) WHERE name NOT IN ('year', 'id')");
  q.bind(1, table);
  // Each name follows a comma, the first one too, so the list can stand right after `year` in a
  // column list.
  std::string out;
  while (q.executeStep()) out += ", " + q.getColumn(0).getString();
  return out;
}

// Copies the kFirstSeason rows only, so repeated calls do not copy earlier copies. `id` is left
// out for SQLite to assign. `extra` is pasted after the WHERE clause and has to begin with " AND".
void copy_year(SQLite::Database& db, const char* table, int offset, const char* extra = "") {
  const std::string cols = other_columns(db, table);
  SQLite::Statement q(db, std::string("INSERT INTO ") + table + " (year" + cols + ") SELECT year + ?1" +
                              cols + " FROM " + table + " WHERE year = ?2" + extra);
  q.bind(1, offset);
  q.bind(2, kFirstSeason);
  q.exec();
}

// Season rows of `year`: a shuffled field whose place gives the RPI rank and the finish.
void add_seasons(SQLite::Database& db, int year) {
  // r is a place from 1 up, ordered by a hash of id and year, so the field is the same in each
  // build but differs between years. Wins and losses add up to 56, conference games to 24: r = 1
  // gives 21-35, 11-13, 'champion' and a prestige change of 1 % 7 - 3 = -2.
  SQLite::Statement seasons(
      db,
      "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, rpi_rank, finish, "
      "prestige_before, prestige_after, conference_id) SELECT id, ?1, 20 + r % 25, 36 - r % 25, "
      "10 + r % 10, 14 - r % 10, 1 + (id + ?1) % 10, r, CASE WHEN r = 1 THEN 'champion' WHEN r = 2 "
      "THEN 'finals' WHEN r <= 8 THEN 'cws' WHEN r <= 16 THEN 'super' WHEN r <= 64 THEN 'regional' "
      "WHEN r <= 100 THEN 'conference' ELSE 'none' END, prestige, prestige + (r % 7) - 3, "
      "conference_id FROM (SELECT id, prestige, conference_id, ROW_NUMBER() OVER (ORDER BY (id * "
      "48271 + ?1 * 69621) % 1000003) AS r FROM programs)");
  seasons.bind(1, year);
  seasons.exec();
  // Other multipliers than above, so the poll's top 25 does not simply repeat the season's finish.
  SQLite::Statement poll(db,
                         "INSERT INTO preseason_rankings (year, program_id, rank, power, lineup, "
                         "defense, rotation, bullpen) SELECT ?1, id, r, 50, 50, 50, 50, 50 FROM "
                         "(SELECT id, ROW_NUMBER() OVER (ORDER BY (id * 16807 + ?1 * 7) % 1000003) "
                         "AS r FROM programs) WHERE r <= 25");
  poll.bind(1, year);
  poll.exec();
  // Reads the champion from the season rows just stored, so it has to come after them; r = 1
  // occurs once, which gives one bracket.
  SQLite::Statement final_bracket(db,
                                  "INSERT INTO brackets (year, stage, number, format, first_day, "
                                  "champion_id) SELECT ?1, 'final', 1, 'series', 120, program_id "
                                  "FROM seasons WHERE year = ?1 AND finish = 'champion'");
  final_bracket.bind(1, year);
  final_bracket.exec();
  // Taken before the games go in, since each insert moves the connection's last rowid.
  const std::int64_t bracket = db.getLastInsertRowid();
  for (int game = 0; game < 3; ++game) {
    SQLite::Statement q(db,
                        "INSERT INTO games (year, day, stage, bracket_id, home_id, away_id, "
                        "home_runs, away_runs) SELECT ?1, 120 + ?3, 'final', ?2, c.program_id, "
                        "f.program_id, ?4, 3 FROM seasons c, seasons f WHERE c.year = ?1 AND "
                        "f.year = ?1 AND c.finish = 'champion' AND f.finish = 'finals'");
    q.bind(1, year);
    q.bind(2, bracket);
    q.bind(3, game);
    // The champion is at home each time and wins 5-3, loses 1-3, wins 5-3: a series of 2-1 on days
    // 120 to 122.
    q.bind(4, game == 1 ? 1 : 5);
    q.exec();
  }
}

const fs::path& history_save() {
  // The static's initializer runs once per process, so the first benchmark to ask builds the save
  // and the others share the file.
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "hm_history_bench.sqlite";
    // The WAL and shared-memory files go too: SQLite could otherwise take a leftover log as
    // belonging to the new database. Removing an absent file is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
    auto db = hm::app::open_save_db(p);
    hm::app::insert_new_game_row(*db, "Bench", 20270101);
    hm::app::build_world(*db, hm::app::load_default_universe(), 20270101, kFirstSeason);
    hm::app::ensure_regular_season(*db);
    db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
    hm::app::run_season_days(*db, std::numeric_limits<std::int32_t>::max(), std::nullopt);
    // One transaction around the bulk copies spares a commit per statement.
    hm::app::Transaction tx(*db);
    // The roll-up and the awards come before the loop, which copies the 2027 rows as it finds
    // them.
    hm::app::roll_up_player_seasons(*db, kFirstSeason);
    hm::app::choose_season_awards(*db, kFirstSeason);
    for (int k = 1; k < kSeasons; ++k) {
      // Bracket games stay behind because their bracket_id points at a 2027 bracket; add_seasons
      // gives each year its own final.
      copy_year(*db, "games", k, " AND bracket_id IS NULL");
      copy_year(*db, "player_seasons", k);
      copy_year(*db, "player_fielding", k);
      copy_year(*db, "league_years", k);
      copy_year(*db, "awards", k);
      // Not done by copy_year because the value shifts with the year: k = 1 adds 1, k = 3 adds 3,
      // k = 4 adds 0 again.
      SQLite::Statement bests(*db,
                              "INSERT INTO season_bests (year, stat, player_id, program_id, value) "
                              "SELECT year + ?1, stat, player_id, program_id, value + ?1 % 4 FROM "
                              "season_bests WHERE year = ?2");
      bests.bind(1, k);
      bests.bind(2, kFirstSeason);
      bests.exec();
    }
    // Starts at 2027 itself, unlike the copies, so all 20 years get synthetic season rows.
    for (int y = kFirstSeason; y <= kLastClosed; ++y) add_seasons(*db, y);
    db->exec("DELETE FROM batting_lines");
    db->exec("DELETE FROM pitching_lines");
    db->exec("UPDATE game SET year = 2047, phase = 'preseason'");
    tx.commit();
    // Moves the log into the main file and empties it. It has to follow the commit, as a
    // checkpoint cannot run inside an open write transaction.
    db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return p;
  }();
  return path;
}

// A new connection per benchmark, so none starts with the page cache another one filled. Called
// before the timed loop, it keeps the building of the save out of the figures.
std::unique_ptr<SQLite::Database> open_history() { return hm::app::open_save_db(history_save()); }

void BM_HistoryTimeline(benchmark::State& state) {
  auto db = open_history();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = hm::app::write_reply(hm::app::serialize_timeline(hm::app::build_history_timeline(*db))).size();
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
  // Counted after the loop, so the query is not timed.
  state.counters["seasons"] = static_cast<double>(db->execAndGet("SELECT COUNT(*) FROM seasons").getInt64());
}
BENCHMARK(BM_HistoryTimeline)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProgramHistory(benchmark::State& state) {
  auto db = open_history();
  for (auto _ : state) {
    boost::json::array rows;
    for (const auto& row : hm::app::program_season_rows(*db, 1)) rows.push_back(hm::app::serialize_season_row(row));
    benchmark::DoNotOptimize(hm::app::write_reply(rows));
  }
}
BENCHMARK(BM_ProgramHistory)->Unit(benchmark::kMillisecond)->Iterations(20);

// The statement behind season_review: one closed year of every program.
void BM_SeasonRowsOfAYear(benchmark::State& state) {
  auto db = open_history();
  for (auto _ : state) {
    benchmark::DoNotOptimize(hm::app::season_rows_query(*db, hm::app::SeasonRowFilter::year, kLastClosed));
  }
}
BENCHMARK(BM_SeasonRowsOfAYear)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RecordsMeta(benchmark::State& state) {
  auto db = open_history();
  for (auto _ : state) benchmark::DoNotOptimize(hm::app::write_reply(hm::app::records_meta(*db)));
}
BENCHMARK(BM_RecordsMeta)->Unit(benchmark::kMillisecond)->Iterations(20);

// Span 0: the last closed season; 1: best seasons; 2: careers; all national. 3: careers of
// one conference.
void BM_Leaders(benchmark::State& state) {
  using hm::engine::Scope;
  using hm::engine::Span;
  auto db = open_history();
  // Spans and scopes are read in parallel by the benchmark's argument: a new case needs an entry
  // in both and a wider DenseRange.
  const Span spans[] = {{Span::Kind::season, kLastClosed}, {Span::Kind::best_seasons, 0},
                        {Span::Kind::career, 0}, {Span::Kind::career, 0}};
  const Scope scopes[] = {{}, {}, {}, {Scope::Kind::conference, 1}};
  const auto which = static_cast<std::size_t>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto groups = hm::app::compute_leaders(*db, spans[which], scopes[which], 2047, std::nullopt);
    bytes = hm::app::write_reply(hm::app::serialize_leader_groups(groups)).size();
  }
  state.counters["player_seasons"] =
      static_cast<double>(db->execAndGet("SELECT COUNT(*) FROM player_seasons").getInt64());
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
// DenseRange includes both ends, giving four runs, one per array entry.
BENCHMARK(BM_Leaders)->Unit(benchmark::kMillisecond)->Iterations(5)->DenseRange(0, 3);

}  // namespace
