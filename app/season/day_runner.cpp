#include "app/season/day_runner.hpp"

#include <algorithm>
#include <unordered_map>
#include <variant>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/game_state/column_values.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "app/lineup/card_check.hpp"
#include "app/lineup/game_roster.hpp"
#include "app/lineup/workload.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/season/postseason_run.hpp"
#include "app/season/roster_topup.hpp"
#include "app/season/store_game_result.hpp"
#include "app/season/worker_pool.hpp"
#include "engine/panic.hpp"
#include "engine/rng.hpp"
#include "engine/sim/game.hpp"
#include "engine/staff/side_for_game.hpp"

namespace hm::app {

namespace {

using Clock = std::chrono::steady_clock;


constexpr const char* kDayGamesSql =
    "SELECT id, stage, home_id, away_id, managed FROM games "
    "WHERE year = ?1 AND day = ?2 AND home_runs IS NULL ORDER BY id";

std::vector<DayGame> read_day_games(SQLite::Statement& st, std::int64_t year, std::int32_t day) {
  st.reset();
  st.bind(1, year);
  st.bind(2, day);
  std::vector<DayGame> games;
  while (st.executeStep()) {
    games.push_back({column_i64(st, 0), column_text(st, 1), column_i64(st, 2), column_i64(st, 3),
                     season_columns::flag(st, 4)});
  }
  return games;
}

struct Played {
  engine::GameResult result;
  std::chrono::nanoseconds sides{0};
  std::chrono::nanoseconds simulate{0};
};

// The state of one run: the league's rosters and cards, read once, and the workload of the
// last week, grown in memory as games are played.
class Run {
 public:
  Run(SQLite::Database& db, const GameRow& row, std::int32_t first_day, const DayRunOptions& options)
      : db_(db),
        row_(row),
        rosters_(load_rostered_players(db, std::nullopt)),
        cards_(load_saved_cards(db, rosters_)),
        logs_(load_pitch_log(db, row.year, first_day - kWorkloadWindow)),
        appearances_(load_appearances(db, row.year, first_day - kWorkloadWindow)),
        writer_(db),
        times_(options.times),
        pool_(options.threads == 0 ? default_sim_threads() : options.threads) {}

  void play_day(const std::vector<DayGame>& games, std::int32_t day) {
    // A program playing twice must see its first game's workload in its second, so such a
    // day goes one game at a time.
    if (pool_.threads() == 1 || !programs_distinct(games)) {
      for (const DayGame& game : games) {
        top_up(game, day);
        store(game, day, play(game, day));
      }
      return;
    }
    for (const DayGame& game : games) top_up(game, day);
    std::vector<Played> played(games.size());
    pool_.run(games.size(), [&](std::size_t i) { played[i] = play(games[i], day); });
    for (std::size_t i = 0; i < games.size(); ++i) store(games[i], day, played[i]);
  }

 private:
  static bool programs_distinct(const std::vector<DayGame>& games) {
    std::vector<std::int64_t> ids;
    ids.reserve(2 * games.size());
    for (const DayGame& g : games) {
      ids.push_back(g.home_id);
      ids.push_back(g.away_id);
    }
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
  }

  // On the calling thread: may insert walk-ons.
  void top_up(const DayGame& game, std::int32_t day) {
    for (std::int64_t program : {game.away_id, game.home_id}) {
      top_up_roster(db_, row_.seed, row_.year, day, program, rosters_[program]);
    }
  }

  // Reads the run's state only, so the games of a day can be played side by side.
  Played play(const DayGame& game, std::int32_t day) const {
    const bool regular = game.stage == "regular";
    Played out;
    const auto start = Clock::now();
    const engine::Side away = side(game.away_id, day, regular);
    const engine::Side home = side(game.home_id, day, regular);
    const auto built = Clock::now();
    engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(row_.seed), engine::tags::game_sim,
                                      game.id));
    out.result = engine::simulate_game(away, home, regular, rng);
    out.sides = built - start;
    out.simulate = Clock::now() - built;
    return out;
  }

  engine::Side side(std::int64_t program, std::int32_t day, bool regular) const {
    const auto card = cards_.find(program);
    auto built = engine::ai_side_for_game(rosters_.at(program),
                                          card == cards_.end() ? nullptr : &card->second, logs_,
                                          appearances_, day, regular, std::nullopt, std::nullopt);
    auto* side = std::get_if<engine::Side>(&built);
    HM_ASSERT(side != nullptr, "a topped-up roster still cannot field a team");
    return std::move(*side);
  }

  void store(const DayGame& game, std::int32_t day, const Played& played) {
    const auto start = Clock::now();
    const bool users = row_.user_program_id && (game.home_id == *row_.user_program_id ||
                                                game.away_id == *row_.user_program_id);
    writer_.store(game, played.result, users);
    record_workload(game, day, played.result);
    if (times_ != nullptr) {
      times_->sides += played.sides;
      times_->simulate += played.simulate;
      times_->store += Clock::now() - start;
      ++times_->games;
    }
  }

  // Later games of the run, the same day's included, see this game's outings.
  void record_workload(const DayGame& game, std::int32_t day, const engine::GameResult& result) {
    const auto seed = static_cast<std::uint64_t>(row_.seed);
    for (const auto* lines : {&result.away_pitching, &result.home_pitching}) {
      for (const engine::GamePitchingLine& l : *lines) logs_[l.player].push_back({day, l.pitches});
    }
    for (const auto* lines : {&result.away_batting, &result.home_batting}) {
      for (const engine::GameBattingLine& l : *lines) {
        appearances_[l.player].push_back(engine::appearance_load(
            day, l.position, !l.entered.has_value(), seed, game.id, l.player));
      }
    }
  }

  SQLite::Database& db_;
  const GameRow& row_;
  GameRosters rosters_;
  std::unordered_map<std::int64_t, engine::CheckedCard> cards_;
  engine::PitchLogs logs_;
  engine::AppearanceLists appearances_;
  GameResultWriter writer_;
  DayRunTimes* times_;
  WorkerPool pool_;
};

}  // namespace

std::vector<DayGame> load_day_games(SQLite::Database& db, std::int64_t year, std::int32_t day) {
  SQLite::Statement st(db, kDayGamesSql);
  return read_day_games(st, year, day);
}

bool stage_has_open_bracket(SQLite::Database& db, std::int64_t year, const std::string& stage) {
  SQLite::Statement st(db,
                       "SELECT EXISTS(SELECT 1 FROM brackets WHERE year = ?1 AND stage = ?2 "
                       "AND champion_id IS NULL)");
  st.bind(1, year);
  st.bind(2, stage);
  st.executeStep();
  return column_i64(st, 0) != 0;
}

void run_season_days(SQLite::Database& db, std::int32_t last_day,
                     const std::optional<std::string>& stage, const DayRunOptions& options) {
  const GameRow row = load_game_row(db);
  const std::optional<std::int32_t> first = next_unplayed_day(db, row.year);
  if (!first) return;
  Run run(db, row, *first, options);

  Transaction tx(db);
  SQLite::Statement day_games(db, kDayGamesSql);
  const auto users = [&](const DayGame& g) {
    return g.managed && row.user_program_id &&
           (g.home_id == *row.user_program_id || g.away_id == *row.user_program_id);
  };
  for (;;) {
    const std::optional<std::int32_t> day = next_unplayed_day(db, row.year);
    if (!day || *day > last_day) break;
    std::vector<DayGame> games = read_day_games(day_games, row.year, *day);
    // The game the user manages in person is played by the user, never here.
    const bool holds_users_game = std::any_of(games.begin(), games.end(), users);
    std::erase_if(games, users);
    run.play_day(games, *day);
    advance_postseason(db, row);
    if (holds_users_game) break;
    if (stage && !stage_has_open_bracket(db, row.year, *stage)) break;
  }
  tx.commit();
}

}  // namespace hm::app
