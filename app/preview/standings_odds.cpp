/*
 * Answers a program's three chances from the standings_odds table and fills that table when a
 * state of the season is not there yet. refresh_standings_odds and PendingOdds take the same path:
 * check the phase, count the played games, read the cache, and project and store only when that
 * read comes back empty. The first does it in one blocking call. The second does its reading in
 * the constructor, hands the inputs to another thread, and writes to the database only in get(),
 * on the thread that calls it.
 */
#include "app/preview/standings_odds.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/standings/team_strengths.hpp"

namespace hm::app {

OddsSet odds_of(const SeasonProjections& projections) {
  OddsSet out;
  out.reserve(projections.size());
  for (const auto& [id, p] : projections) out.emplace(id, TeamOdds{p.conf_title, p.field, p.cws});
  return out;
}

OddsSet read_cached_odds(SQLite::Database& db, std::int64_t year, std::int64_t played) {
  SQLite::Statement st(db,
                       "SELECT program_id, conf_title, field, cws FROM standings_odds "
                       "WHERE year = ?1 AND played = ?2");
  st.bind(1, year);
  st.bind(2, played);
  OddsSet out;
  while (st.executeStep()) {
    out.emplace(column_i64(st, 0), TeamOdds{column_f64(st, 1), column_f64(st, 2), column_f64(st, 3)});
  }
  return out;
}

void store_standings_odds(SQLite::Database& db, std::int64_t year, std::int64_t played,
                          const OddsSet& odds) {
  Transaction tx(db);
  SQLite::Statement older(db, "DELETE FROM standings_odds WHERE year < ?1");
  older.bind(1, year);
  older.exec();

  SQLite::Statement insert(db,
                           "INSERT OR REPLACE INTO standings_odds "
                           "(year, played, program_id, conf_title, field, cws) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  for (const auto& [id, o] : odds) {
    insert.bind(1, year);
    insert.bind(2, played);
    insert.bind(3, id);
    insert.bind(4, o.conf_title);
    insert.bind(5, o.field);
    insert.bind(6, o.cws);
    insert.exec();
    // SQLite refuses new bindings on a statement that has run until it is reset, so the next row
    // depends on this.
    insert.reset();
  }

  // Runs after the insert, so the new state counts among the two kept: with -1, 40 and 55 stored,
  // writing 70 drops 40. Writing 30 beside 55 and 70 drops 30 itself again. The played >= 0 tests
  // spare the opening line and keep it from using up one of the two places.
  SQLite::Statement prune(db,
                          "DELETE FROM standings_odds WHERE year = ?1 AND played >= 0 "
                          "AND played NOT IN (SELECT DISTINCT played FROM standings_odds "
                          "WHERE year = ?1 AND played >= 0 ORDER BY played DESC LIMIT 2)");
  prune.bind(1, year);
  prune.exec();
  tx.commit();
}

std::int64_t count_played_games(SQLite::Database& db, std::int64_t year,
                                std::optional<std::int32_t> before_day) {
  SQLite::Statement st(db,
                       "SELECT COUNT(*) FROM games WHERE year = ?1 AND stage = 'regular' "
                       "AND home_runs IS NOT NULL AND (?2 IS NULL OR day < ?2)");
  st.bind(1, year);
  // Left unbound, ?2 is NULL, which makes the day condition true for every game.
  if (before_day) st.bind(2, *before_day);
  st.executeStep();
  return column_i64(st, 0);
}

std::optional<TeamOdds> refresh_standings_odds(SQLite::Database& db, std::int64_t program_id,
                                               std::int32_t before_day, KeptProjections* kept) {
  const GameRow game = load_game_row(db);
  if (game.phase != engine::Phase::regular_season) return std::nullopt;
  const std::int64_t played = count_played_games(db, game.year, before_day);
  OddsSet odds = read_cached_odds(db, game.year, played);
  // A projection without programs stores no rows, so that state reads as empty and is projected
  // again next time.
  if (odds.empty()) {
    odds = odds_of(simulate_season_odds(db, game, *kept_team_strengths(db, game.user_program_id),
                                        before_day, kept));
    store_standings_odds(db, game.year, played, odds);
  }
  const auto it = odds.find(program_id);
  if (it == odds.end()) return std::nullopt;
  return it->second;
}

PendingOdds::PendingOdds(SQLite::Database& db, std::int64_t program_id, std::int32_t before_day,
                         KeptProjections* kept, PendingOdds* same)
    : db_(db), program_id_(program_id) {
  const GameRow game = load_game_row(db);
  if (game.phase != engine::Phase::regular_season) return;
  regular_season_ = true;
  year_ = game.year;
  played_ = count_played_games(db, game.year, before_day);
  // Only the pointer is kept, so `same` must outlive this object; get() then answers with the
  // other object's lookup, made with its program id.
  if (same != nullptr && same->regular_season_ && same->year_ == year_ && same->played_ == played_) {
    same_ = same;
    return;
  }
  odds_ = read_cached_odds(db, game.year, played_);
  if (!odds_.empty()) return;
  ProjectionInputs inputs =
      read_projection_inputs(db, game, *kept_team_strengths(db, game.user_program_id), before_day);
  // The thread owns the moved inputs but only borrows `kept`. A future from std::async waits in
  // its destructor, so dropping this object without calling get() still blocks until the
  // projection ends.
  projecting_ = std::async(std::launch::async, [inputs = std::move(inputs), kept]() mutable {
    return project_kept(std::move(inputs), kept);
  });
}

std::optional<TeamOdds> PendingOdds::get() {
  if (!regular_season_) return std::nullopt;
  if (same_ != nullptr) return same_->get();
  if (!done_) {
    // Set before waiting, because a future gives its result once. If the projection throws, odds_
    // stays empty and later calls return none; if only the storing throws, odds_ is already filled
    // and later calls still answer.
    done_ = true;
    if (projecting_.valid()) {
      try {
        odds_ = odds_of(*projecting_.get());
        store_standings_odds(db_, year_, played_, odds_);
      } catch (...) {
        failed_ = true;
        throw;
      }
    }
  }
  const auto it = odds_.find(program_id_);
  if (it == odds_.end()) return std::nullopt;
  return it->second;
}

}  // namespace hm::app
