#include "app/season/day_runner.hpp"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <variant>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/save/column_values.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "app/lineup/card_check.hpp"
#include "app/lineup/game_roster.hpp"
#include "app/lineup/lineup_card.hpp"
#include "app/lineup/workload.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/season/bulk_store.hpp"
#include "app/season/run_line_totals.hpp"
#include "app/season/postseason_run.hpp"
#include "app/season/roster_topup.hpp"
#include "app/games/line_totals_tally.hpp"
#include "app/games/store_game_result.hpp"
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

// The games of one day to be played here: the game the user manages in person is left out.
struct DayPlan {
  std::int32_t day = 0;
  std::vector<DayGame> games;
  bool holds_users_game = false;
};

// The state of one run: each program's roster and card, read at its first game, and the
// workload of the last week, grown in memory as games are played.
//
// A day whose games share no program is played on the pool. In the regular season, where
// no day's result changes which games the next day holds, the next such day is played on
// the pool while this day's results are written: its rosters are topped up and this day's
// workload recorded first, so it plays exactly as it would after the write. In the
// postseason the next day's games come from this day's scores: those are written first and
// the brackets run on, then the next day plays on the pool while this day's lines are
// written, which nothing of the next day reads.
class Run {
 public:
  Run(SQLite::Database& db, const GameRow& row, std::int32_t first_day, const DayRunOptions& options)
      : db_(db),
        row_(row),
        roster_reader_(db),
        saved_cards_(load_lineup_cards(db, std::nullopt)),
        logs_(load_pitch_log(db, row.year, first_day - kWorkloadWindow)),
        appearances_(load_appearances(db, row.year, first_day - kWorkloadWindow)),
        writer_(db),
        times_(options.times),
        pipeline_(options.pipeline && row.phase == engine::Phase::regular_season),
        ahead_after_scores_(options.pipeline && row.phase == engine::Phase::postseason),
        pool_(options.threads == 0 ? default_sim_threads() : options.threads) {}

  // Plays and stores the day; `next`, when given, is the day that follows it in this run.
  // `then`, when given, runs once the day's scores are written and gives the day that
  // follows, or null where the run ends; with ahead_after_scores that day is started then.
  void play_day(const DayPlan& plan, const DayPlan* next, const std::function<const DayPlan*()>& then) {
    const bool parallel = pool_.threads() > 1 && programs_distinct(plan.games);
    if (!parallel) {
      // A program playing twice must see its first game's workload in its second, so
      // such a day goes one game at a time.
      HM_ASSERT(!ahead_, "a day played ahead is always one of distinct programs");
      for (const DayGame& game : plan.games) {
        top_up(game, plan.day);
        Played played = play(game, plan.day);
        record_workload(game, plan.day, played.result);
        store(game, played);
      }
      if (then) then();
      return;
    }
    if (ahead_) {
      HM_ASSERT(ahead_day_ == plan.day, "the day played ahead is the next day");
      pool_.finish();
      ahead_ = false;
    } else {
      for (const DayGame& game : plan.games) top_up(game, plan.day);
      start_day(plan);
      pool_.finish();
    }
    std::vector<Played> played = std::move(played_);
    const std::vector<DayGame> games = std::move(playing_);
    for (std::size_t i = 0; i < games.size(); ++i) record_workload(games[i], plan.day, played[i].result);
    if (ahead_after_scores_ && then) {
      for (std::size_t i = 0; i < games.size(); ++i) writer_.store_score(games[i], played[i].result, users(games[i]));
      const DayPlan* following = then();
      if (following != nullptr && programs_distinct(following->games)) {
        for (const DayGame& game : following->games) top_up(game, following->day);
        start_day(*following);
        ahead_ = true;
        ahead_day_ = following->day;
      }
      for (std::size_t i = 0; i < games.size(); ++i) store(games[i], played[i], false);
      return;
    }
    if (next != nullptr && pipeline_ && programs_distinct(next->games)) {
      for (const DayGame& game : next->games) top_up(game, next->day);
      start_day(*next);
      ahead_ = true;
      ahead_day_ = next->day;
    }
    for (std::size_t i = 0; i < games.size(); ++i) store(games[i], played[i]);
    if (then) then();
  }

  // Whether a later day may be played while this one is written.
  bool pipelined() const { return pipeline_ && pool_.threads() > 1; }

  // The sums of the lines stored so far.
  const LineTotalsTally& tally() const { return tally_; }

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

  // Hands the day's games to the pool; their results land in played_.
  void start_day(const DayPlan& plan) {
    playing_ = plan.games;
    played_.assign(playing_.size(), Played{});
    playing_day_ = plan.day;
    pool_.start(playing_.size(), task_);
  }

  // On the calling thread: may insert walk-ons.
  void top_up(const DayGame& game, std::int32_t day) {
    for (std::int64_t program : {game.away_id, game.home_id}) {
      top_up_roster(db_, row_.seed, row_.year, day, program, roster_of(program));
    }
  }

  // Read at the program's first top-up, before any walk-on of its own: its roster and its
  // checked card as the run's start found them, since nothing else of the run changes
  // its players. The pool is idle whenever this runs.
  engine::GameRoster& roster_of(std::int64_t program) {
    const auto found = rosters_.find(program);
    if (found != rosters_.end()) return found->second;
    engine::GameRoster& roster = rosters_[program] = roster_reader_.read(program);
    const auto card = saved_cards_.find(program);
    // A program with no rostered player has no card, as load_saved_cards leaves it.
    if (card != saved_cards_.end() && !(roster.hitters.empty() && roster.pitchers.empty())) {
      auto checked = validate_lineup_card(card->second, roster);
      if (auto* ok = std::get_if<engine::CheckedCard>(&checked)) cards_.emplace(program, std::move(*ok));
    }
    return roster;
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

  bool users(const DayGame& game) const {
    return row_.user_program_id &&
           (game.home_id == *row_.user_program_id || game.away_id == *row_.user_program_id);
  }

  // Writes only: while a later day plays on the pool, nothing it reads may change here.
  // Without `with_score`, the game's row was written already.
  void store(const DayGame& game, const Played& played, bool with_score = true) {
    const auto start = Clock::now();
    if (with_score) {
      writer_.store(game, played.result, users(game));
    } else {
      writer_.store_lines(game, played.result);
    }
    tally_.add(game, played.result);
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
  RosterReader roster_reader_;
  const std::unordered_map<std::int64_t, Card> saved_cards_;
  GameRosters rosters_;
  std::unordered_map<std::int64_t, engine::CheckedCard> cards_;
  engine::PitchLogs logs_;
  engine::AppearanceLists appearances_;
  GameResultWriter writer_;
  LineTotalsTally tally_;
  DayRunTimes* times_;
  const bool pipeline_;
  const bool ahead_after_scores_;
  // The day on the pool: its games, their results by index, and whether it is a day ahead.
  std::vector<DayGame> playing_;
  std::vector<Played> played_;
  std::int32_t playing_day_ = 0;
  bool ahead_ = false;
  std::int32_t ahead_day_ = 0;
  const std::function<void(std::size_t)> task_ = [this](std::size_t i) {
    played_[i] = play(playing_[i], playing_day_);
  };
  // Last: stopped and joined before any state its tasks read goes away.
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

namespace {

constexpr const char* kNextDaySql =
    "SELECT MIN(day) FROM games WHERE year = ?1 AND home_runs IS NULL AND day > ?2";
// The earliest day of the unplayed games added after the run began (a bracket's next
// games): by rowid, which only grows, not by the day index.
constexpr const char* kAddedDaySql =
    "SELECT MIN(day) FROM games WHERE id > ?1 AND +year = ?2 AND home_runs IS NULL";

std::int64_t last_game_id(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT COALESCE(MAX(id), 0) FROM games");
  st.executeStep();
  return column_i64(st, 0);
}

std::optional<std::int32_t> earlier(std::optional<std::int32_t> a, std::optional<std::int32_t> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

void run_season_days(SQLite::Database& db, std::int32_t last_day,
                     const std::optional<std::string>& stage, const DayRunOptions& options) {
  const GameRow row = load_game_row(db);
  const std::optional<std::int32_t> first = next_unplayed_day(db, row.year);
  if (!first || *first > last_day) return;
  Run run(db, row, *first, options);

  RunPageCache cache(db);
  Transaction tx(db);
  LineIndexes indexes(db, unplayed_games_through(db, row.year, last_day));
  RunLineTotals totals(db);
  SQLite::Statement day_games(db, kDayGamesSql);
  SQLite::Statement next_day(db, kNextDaySql);
  SQLite::Statement added_day(db, kAddedDaySql);
  const std::int64_t last_before_run = last_game_id(db);
  PostseasonAdvance advance(db, row);
  const auto users = [&](const DayGame& g) {
    return g.managed && row.user_program_id &&
           (g.home_id == *row.user_program_id || g.away_id == *row.user_program_id);
  };
  const auto plan_of = [&](std::int32_t day) {
    DayPlan plan{day, read_day_games(day_games, row.year, day), false};
    // The game the user manages in person is played by the user, never here.
    plan.holds_users_game = std::any_of(plan.games.begin(), plan.games.end(), users);
    std::erase_if(plan.games, users);
    return plan;
  };
  const auto day_after = [&](std::int32_t day) {
    next_day.reset();
    next_day.bind(1, row.year);
    next_day.bind(2, day);
    next_day.executeStep();
    const std::optional<std::int32_t> found = season_columns::optional_i32(next_day, 0);
    next_day.reset();
    return found;
  };
  // The day after `day` with games left, within the run.
  const auto following = [&](std::int32_t day) -> std::optional<DayPlan> {
    const std::optional<std::int32_t> found = day_after(day);
    if (!found || *found > last_day) return std::nullopt;
    return plan_of(*found);
  };
  // The first day with games left once `day` is played, as next_unplayed_day answers it
  // without reading the year's played games: those on or before that day are all played
  // but for games added since the run began, which may fall on any day.
  const auto unplayed_after = [&](std::int32_t day) {
    added_day.reset();
    added_day.bind(1, last_before_run);
    added_day.bind(2, row.year);
    added_day.executeStep();
    const std::optional<std::int32_t> added = season_columns::optional_i32(added_day, 0);
    added_day.reset();
    return earlier(day_after(day), added);
  };

  std::optional<DayPlan> plan = plan_of(*first);
  while (plan) {
    // Known before this day is written only where nothing of this day can change it.
    std::optional<DayPlan> next;
    const bool last = plan->holds_users_game;
    if (run.pipelined() && !last) next = following(plan->day);
    // Once the day's scores are written: the brackets run on, and the day that follows is
    // found, where the run goes on.
    bool go_on = false;
    const auto then = [&]() -> const DayPlan* {
      advance.run_after(plan->games);
      if (last) return nullptr;
      if (stage && !stage_has_open_bracket(db, row.year, *stage)) return nullptr;
      if (!next) {
        const std::optional<std::int32_t> day = unplayed_after(plan->day);
        if (!day || *day > last_day) return nullptr;
        next = plan_of(*day);
      }
      go_on = true;
      return &*next;
    };
    run.play_day(*plan, next ? &*next : nullptr, then);
    if (!go_on) break;
    plan = std::move(next);
  }
  const auto finishing = Clock::now();
  totals.add_run(run.tally(), row.year);
  indexes.rebuild();
  tx.commit();
  if (options.times != nullptr) options.times->commit += Clock::now() - finishing;
}

}  // namespace hm::app
