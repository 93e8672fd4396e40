// A new save's rows, table by table, held against the digests this build has always made
// for the same universe and seed: the world, its staffs, the first rosters and the
// recruiting cycle run behind them must stay the same row for row.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/migrations.hpp"
#include "app/db/save_db.hpp"
#include "app/db/wal_size.hpp"
#include "app/opening/fill_new_save.hpp"
#include "app/opening/open_save_slot.hpp"
#include "app/save/rules.hpp"
#include "app/save/rules_store.hpp"
#include "app/saves/new_save.hpp"
#include "app/saves/save_in_progress.hpp"
#include "app/universes/shipped_loader.hpp"
#include "app/universes/universe_json.hpp"
#include "app/world/build_world.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/table_digests.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

// One universe and seed with the digests their new save must give. Only this data differs between
// the cases; the steps that build the save are shared in new_save_digests.
struct NewSaveCase {
  const char* name;
  // A function rather than a ready universe, so each universe is made when its case runs, under
  // that case's trace, and not while the list is being filled.
  std::function<engine::Universe()> universe;
  std::int64_t seed;
  // These values are tied to this universe and seed, and to the default rules and the name that
  // new_save_digests uses. A change to any of those calls for a new set.
  TableDigests want;
};

// Builds the save on a file of its own, one step at a time, and reads the digests through the same
// connection. The connection is declared after the folder, so it is destroyed first and the
// database is closed by the time the folder object goes.
TableDigests new_save_digests(const engine::Universe& universe, std::int64_t seed) {
  TempDir dir;
  auto db = app::open_save_db(dir.path() / "new.sqlite");
  // The seed is used twice, here for the game row and below for the world. The name is a constant,
  // so nothing passed in changes from one run to the next.
  app::insert_new_game_row(*db, "New", seed);
  app::store_rules(*db, app::Rules{});
  app::build_world(*db, universe, seed, app::kFirstSeason);
  // Runs before the digests are taken, so whatever it writes counts towards them. Moving it after
  // that point, or leaving it out, would compare a save at an earlier stage.
  app::bring_save_up_to_date(*db);
  return table_digests(*db);
}

// The list is a local static: it is filled on the first call and lives until the program ends, so
// the returned reference stays valid for the caller's loop.
const std::vector<NewSaveCase>& cases() {
  static const std::vector<NewSaveCase> list = {
      {"small", [] { return app::deserialize_universe(small_universe_json(16)); }, 0x5eed'2027'0b5e,
       {
          {"award_finalists", {0, 0xcbf29ce484222325ULL}},
          {"awards", {0, 0xcbf29ce484222325ULL}},
          {"batting_lines", {0, 0xcbf29ce484222325ULL}},
          {"boosters", {184, 0x2764f1b2684d115aULL}},
          {"bracket_teams", {0, 0xcbf29ce484222325ULL}},
          {"brackets", {0, 0xcbf29ce484222325ULL}},
          {"budgets", {0, 0xcbf29ce484222325ULL}},
          {"coach_awards", {0, 0xcbf29ce484222325ULL}},
          {"coaches", {214, 0x11734b98b23e0eacULL}},
          {"commitments", {0, 0xcbf29ce484222325ULL}},
          {"conference_invites", {0, 0xcbf29ce484222325ULL}},
          {"conferences", {2, 0xc6f8bb34de558af2ULL}},
          {"depth_charts", {0, 0xcbf29ce484222325ULL}},
          {"development", {0, 0xcbf29ce484222325ULL}},
          {"evaluations", {0, 0xcbf29ce484222325ULL}},
          {"facilities", {80, 0xa8eef3028bf351bdULL}},
          {"game", {1, 0x6d3802ba8a01f5cdULL}},
          {"games", {448, 0x51eb4dc05bf4f072ULL}},
          {"growth_factors", {0, 0xcbf29ce484222325ULL}},
          {"job_offers", {0, 0xcbf29ce484222325ULL}},
          {"league_batting_totals", {0, 0xcbf29ce484222325ULL}},
          {"league_pitching_totals", {0, 0xcbf29ce484222325ULL}},
          {"league_years", {0, 0xcbf29ce484222325ULL}},
          {"lineup_cards", {0, 0xcbf29ce484222325ULL}},
          {"live_games", {0, 0xcbf29ce484222325ULL}},
          {"pitching_lines", {0, 0xcbf29ce484222325ULL}},
          {"player_fielding", {0, 0xcbf29ce484222325ULL}},
          {"player_line_totals", {0, 0xcbf29ce484222325ULL}},
          {"player_position_totals", {0, 0xcbf29ce484222325ULL}},
          {"player_seasons", {0, 0xcbf29ce484222325ULL}},
          {"players", {544, 0x43e555723c0bf478ULL}},
          {"position_changes", {0, 0xcbf29ce484222325ULL}},
          {"preseason_rankings", {16, 0x35ae5a532fb91e69ULL}},
          {"programs", {16, 0x1d0b267eefc8055dULL}},
          {"projects", {0, 0xcbf29ce484222325ULL}},
          {"promotions", {0, 0xcbf29ce484222325ULL}},
          {"recruit_favorites", {0, 0xcbf29ce484222325ULL}},
          {"recruit_pitches", {0, 0xcbf29ce484222325ULL}},
          {"rivalries", {0, 0xcbf29ce484222325ULL}},
          {"rivalry_heat", {0, 0xcbf29ce484222325ULL}},
          {"rushmore_events", {0, 0xcbf29ce484222325ULL}},
          {"rushmore_faces", {0, 0xcbf29ce484222325ULL}},
          {"scouting_reports", {0, 0xcbf29ce484222325ULL}},
          {"season_bests", {0, 0xcbf29ce484222325ULL}},
          {"seasons", {0, 0xcbf29ce484222325ULL}},
          {"standings_odds", {0, 0xcbf29ce484222325ULL}},
          {"team_line_totals", {0, 0xcbf29ce484222325ULL}},
          {"training", {0, 0xcbf29ce484222325ULL}},
       }},
      {"default", [] { return app::load_default_universe(); }, 0x0dec'ade5'2027,
       {
          {"award_finalists", {0, 0xcbf29ce484222325ULL}},
          {"awards", {0, 0xcbf29ce484222325ULL}},
          {"batting_lines", {0, 0xcbf29ce484222325ULL}},
          {"boosters", {2120, 0x9a946fb5734104d2ULL}},
          {"bracket_teams", {0, 0xcbf29ce484222325ULL}},
          {"brackets", {0, 0xcbf29ce484222325ULL}},
          {"budgets", {0, 0xcbf29ce484222325ULL}},
          {"coach_awards", {0, 0xcbf29ce484222325ULL}},
          {"coaches", {1390, 0x8aa19e5d49c736fdULL}},
          {"commitments", {0, 0xcbf29ce484222325ULL}},
          {"conference_invites", {0, 0xcbf29ce484222325ULL}},
          {"conferences", {31, 0x98d4a49e04dfb241ULL}},
          {"depth_charts", {0, 0xcbf29ce484222325ULL}},
          {"development", {0, 0xcbf29ce484222325ULL}},
          {"evaluations", {0, 0xcbf29ce484222325ULL}},
          {"facilities", {1550, 0x3b61afca07d9b5ecULL}},
          {"game", {1, 0x6a52f626d0c6e52cULL}},
          {"games", {8680, 0x336011840fcd9fULL}},
          {"growth_factors", {0, 0xcbf29ce484222325ULL}},
          {"job_offers", {0, 0xcbf29ce484222325ULL}},
          {"league_batting_totals", {0, 0xcbf29ce484222325ULL}},
          {"league_pitching_totals", {0, 0xcbf29ce484222325ULL}},
          {"league_years", {0, 0xcbf29ce484222325ULL}},
          {"lineup_cards", {0, 0xcbf29ce484222325ULL}},
          {"live_games", {0, 0xcbf29ce484222325ULL}},
          {"pitching_lines", {0, 0xcbf29ce484222325ULL}},
          {"player_fielding", {0, 0xcbf29ce484222325ULL}},
          {"player_line_totals", {0, 0xcbf29ce484222325ULL}},
          {"player_position_totals", {0, 0xcbf29ce484222325ULL}},
          {"player_seasons", {0, 0xcbf29ce484222325ULL}},
          {"players", {10540, 0xe4b6b0adb1959978ULL}},
          {"position_changes", {0, 0xcbf29ce484222325ULL}},
          {"preseason_rankings", {310, 0x47d7273cf6888b5fULL}},
          {"programs", {310, 0xf12ea52193987b3ULL}},
          {"projects", {0, 0xcbf29ce484222325ULL}},
          {"promotions", {0, 0xcbf29ce484222325ULL}},
          {"recruit_favorites", {0, 0xcbf29ce484222325ULL}},
          {"recruit_pitches", {0, 0xcbf29ce484222325ULL}},
          {"rivalries", {0, 0xcbf29ce484222325ULL}},
          {"rivalry_heat", {0, 0xcbf29ce484222325ULL}},
          {"rushmore_events", {0, 0xcbf29ce484222325ULL}},
          {"rushmore_faces", {0, 0xcbf29ce484222325ULL}},
          {"scouting_reports", {0, 0xcbf29ce484222325ULL}},
          {"season_bests", {0, 0xcbf29ce484222325ULL}},
          {"seasons", {0, 0xcbf29ce484222325ULL}},
          {"standings_odds", {0, 0xcbf29ce484222325ULL}},
          {"team_line_totals", {0, 0xcbf29ce484222325ULL}},
          {"training", {0, 0xcbf29ce484222325ULL}},
       }},
  };
  return list;
}

TEST(NewSaveRows, EveryTableOfANewSaveIsTheSameForTheSameSeed) {
  for (const NewSaveCase& c : cases()) {
    SCOPED_TRACE(c.name);
    expect_table_digests(new_save_digests(c.universe(), c.seed), c.want);
  }
}

// Writes the schema as text, one line per entry with a bar after each column: a table made by
// CREATE TABLE t (x) gives "table|t|t|CREATE TABLE t (x)|". The sort makes the order in which
// entries were created irrelevant, and rootpage is left out because two equal schemas may keep
// their tables on different pages.
std::string schema_text(SQLite::Database& db) {
  std::string text;
  SQLite::Statement rows(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name");
  while (rows.executeStep()) {
    // SQLite's automatic indexes have a NULL sql, which reads as empty text, so such a line ends
    // in two bars.
    for (int c = 0; c < 4; ++c) text += rows.getColumn(c).getString() + "|";
    text += "\n";
  }
  return text;
}

std::string pragma_text(SQLite::Database& db, const std::string& name) {
  return db.execAndGet("PRAGMA " + name).getString();
}

// A new save is built in memory and written to its file once; the file must hold what the
// same save built on its file holds, and open as one.
TEST(NewSaveRows, ASaveBuiltInMemoryIsTheSaveBuiltOnItsFile) {
  constexpr std::int64_t kSeed = 0x5eed'2027'0b5e;
  const engine::Universe universe = app::deserialize_universe(small_universe_json(16));
  // Default rules with promotion alone set to 2, so the comparison also covers a save built under
  // rules passed in by the caller.
  app::Rules tiers;
  tiers.promotion = 2;
  for (const app::Rules& rules : {app::Rules{}, tiers}) {
    SCOPED_TRACE(rules.promotion);
    // A new folder for each round, so the second set of rules does not meet the files of the
    // first.
    TempDir dir;
    // The reference save: the same fill with the same arguments, made directly on a file
    // connection.
    auto on_file = app::open_save_db(dir.path() / "on-file.sqlite");
    app::fill_new_save(*on_file, "New", universe, rules, kSeed);

    const auto final_path = dir.path() / "in-memory.sqlite";
    {
      // The inner scope destroys the builder before the file is examined, so the checks below see
      // what it left behind.
      app::SaveInProgress building(final_path);
      app::fill_new_save(building.db(), "New", universe, rules, kSeed);
      // An ASSERT, since the checks after it need the finished file at its final path.
      ASSERT_TRUE(building.finish());
    }
    EXPECT_FALSE(std::filesystem::exists(app::SaveInProgress::working_path(final_path)));
    {
      // The file as written, before any connection sets it up.
      auto written = app::open_save_read_only(final_path);
      // WAL mode is recorded in the database file itself, so a fresh read-only connection can see
      // whether it was written there.
      EXPECT_EQ(pragma_text(*written, "journal_mode"), "wal");
      // A sound database answers with the single row "ok"; otherwise the first row describes a
      // problem, and that text appears in the failure.
      EXPECT_EQ(pragma_text(*written, "integrity_check"), "ok");
    }
    auto opened = app::open_save_db(final_path);
    EXPECT_EQ(app::read_user_version(*opened), app::kSchemaVersion);
    // This limit belongs to the connection and is not stored in the file, so it shows that
    // open_save_db set up this connection.
    EXPECT_EQ(pragma_text(*opened, "journal_size_limit"), std::to_string(app::kWalKeptBytes));
    // The page size has to be right when the file is written: SQLite cannot change it on a
    // database in WAL mode, even with VACUUM.
    EXPECT_EQ(pragma_text(*opened, "page_size"), pragma_text(*on_file, "page_size"));
    EXPECT_EQ(schema_text(*opened), schema_text(*on_file));
    // Both sides are computed here, so this comparison does not depend on the digests listed in
    // cases().
    expect_table_digests(table_digests(*opened), table_digests(*on_file));
  }
}

}  // namespace
}  // namespace hm::test
