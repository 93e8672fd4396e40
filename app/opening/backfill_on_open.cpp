/*
 * Fills in what a save lacks through a chain of steps, run in a fixed order because later ones
 * read what earlier ones write. The awards and league-year steps compare tables to list the years
 * that have source rows but no results, then work through each list from the oldest year in a
 * single transaction. The world and class-rank steps take the seed and year from the game row, so
 * that row must exist before the chain starts.
 */
#include "app/opening/backfill_on_open.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/init_finances.hpp"
#include "app/career/career_steps.hpp"
#include "app/db/transaction.hpp"
#include "app/profile/award_backfill_steps.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "app/recruiting/store_class_ranks.hpp"
#include "app/rivalry/backfill_rivalries.hpp"
#include "app/rushmore/backfill_rushmore.hpp"
#include "app/save/columns.hpp"
#include "app/saves/coach_tenure.hpp"
#include "app/saves/year_lists.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/world/build_world.hpp"

namespace hm::app {

namespace {

// The colours a program from before school colours gets.
constexpr const char* kPlainPrimary = "#3A3F44";
constexpr const char* kPlainSecondary = "#F2EFE6";

struct SeedYear {
  std::int64_t seed = 0;
  std::int64_t year = 0;
};

// A save without its game row throws here; the zeros in SeedYear are never used as a fallback.
SeedYear read_seed_year(SQLite::Database& db) {
  SQLite::Statement game(db, "SELECT seed, year FROM game WHERE id = 1");
  if (!game.executeStep()) throw SQLite::Exception(kNoRowsText);
  return {column_i64(game, 0), column_i64(game, 1)};
}

void backfill_world_and_colors(SQLite::Database& db) {
  // One program is enough to show that the world was built, and then just the colours are filled
  // in. The test looks at primary_color alone but both columns are set, so a row with no primary
  // also has its secondary replaced.
  if (query_exists(db, "SELECT EXISTS (SELECT 1 FROM programs)")) {
    SQLite::Statement update(
        db, "UPDATE programs SET primary_color = ?1, secondary_color = ?2 WHERE primary_color IS NULL");
    update.bind(1, kPlainPrimary);
    update.bind(2, kPlainSecondary);
    update.exec();
    return;
  }
  const SeedYear game = read_seed_year(db);
  build_world(db, load_default_universe(), game.seed, static_cast<std::int32_t>(game.year));
}

void backfill_class_ranks(SQLite::Database& db) {
  const SeedYear game = read_seed_year(db);
  // One starred player of the year's class without a national rank is enough to have the class
  // ranked; players without stars do not count.
  SQLite::Statement missing(db,
                            "SELECT EXISTS (SELECT 1 FROM players WHERE hs_class = ?1 AND stars IS NOT "
                            "NULL AND national_rank IS NULL)");
  missing.bind(1, game.year);
  if (!missing.executeStep()) throw SQLite::Exception(kNoRowsText);
  const bool unranked = column_i64(missing, 0) != 0;
  // Ends the read before store_class_ranks runs; otherwise this statement would stay active on the
  // connection while the ranks are written.
  missing.reset();
  if (unranked) store_class_ranks(db, game.seed, game.year);
}

}  // namespace

void backfill_awards(SQLite::Database& db) {
  // All four lists are read before anything is written, so a year chosen in full from
  // the first list is not handled again by the later ones.
  const auto full = query_years(db,
                                "SELECT DISTINCT year FROM player_seasons WHERE year NOT IN "
                                "(SELECT DISTINCT year FROM awards) ORDER BY year");
  const auto finalists = query_years(db,
                                     "SELECT DISTINCT year FROM awards WHERE year NOT IN "
                                     "(SELECT DISTINCT year FROM award_finalists) ORDER BY year");
  const auto coach = query_years(db,
                                 "SELECT DISTINCT year FROM evaluations WHERE year NOT IN "
                                 "(SELECT DISTINCT year FROM coach_awards) ORDER BY year");
  // Years that have awards but none of these two kinds. A single row of either kind keeps a year
  // off the list.
  const auto teams = query_years(db,
                                 "SELECT DISTINCT year FROM awards WHERE year NOT IN "
                                 "(SELECT DISTINCT year FROM awards WHERE kind IN ('gold_glove', "
                                 "'silver_slugger')) ORDER BY year");
  if (full.empty() && finalists.empty() && coach.empty() && teams.empty()) return;

  Transaction tx(db);
  for (std::int64_t year : full) choose_season_awards(db, year);
  for (std::int64_t year : finalists) choose_year_award_finalists(db, year);
  for (std::int64_t year : coach) choose_coach_awards(db, year);
  for (std::int64_t year : teams) choose_year_glove_and_slugger(db, year);
  tx.commit();
}

void backfill_league_years(SQLite::Database& db) {
  // A season without player_seasons rows is left out even when its league_years row is missing,
  // since it has no player lines to total.
  const auto years = query_years(
      db,
      "SELECT DISTINCT s.year FROM seasons s "
      "WHERE NOT EXISTS (SELECT 1 FROM league_years l WHERE l.year = s.year) "
      "AND EXISTS (SELECT 1 FROM player_seasons p WHERE p.year = s.year) ORDER BY s.year");
  if (years.empty()) return;
  Transaction tx(db);
  for (std::int64_t year : years) {
    league_totals_and_war(db, year);
    record_season_bests(db, year);
  }
  tx.commit();
}

void backfill_on_open(SQLite::Database& db) {
  // Comes first because a save with a game row but no programs gets its world here, before the
  // class-rank step looks for players.
  backfill_world_and_colors(db);
  init_finances(db);
  backfill_coach_tenure(db);
  backfill_class_ranks(db);
  // Rushmore reads the awards and the WAR the two steps before it write.
  backfill_awards(db);
  backfill_league_years(db);
  backfill_rushmore(db);
  backfill_rivalries(db);
}

}  // namespace hm::app
