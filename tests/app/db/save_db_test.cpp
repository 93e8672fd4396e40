// Opening a save: settings, the whole schema on a new file, upgrades, and refusals.
#include "app/db/save_db.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "app/db/migrations.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;

// The 43 tables of a current save, by the Part that defines them.
const std::set<std::string> kAllTables = {
    "game", "conferences", "programs", "coaches", "players",
    "brackets", "bracket_teams", "games", "batting_lines", "pitching_lines", "live_games",
    "lineup_cards", "depth_charts", "standings_odds", "preseason_rankings",
    "recruit_pitches", "commitments", "scouting_reports", "recruit_favorites", "development",
    "training", "position_changes", "growth_factors",
    "facilities", "projects", "boosters", "budgets", "evaluations", "job_offers", "coach_awards",
    "conference_invites", "promotions",
    "seasons", "player_seasons", "player_fielding", "awards", "award_finalists", "league_years",
    "season_bests", "rushmore_faces", "rushmore_events", "rivalries", "rivalry_heat",
    "team_line_totals", "league_batting_totals", "league_pitching_totals", "player_line_totals",
    "player_position_totals", "kept_history",
};

// The names go into a set, so the order SQLite returns them in does not matter, and comparing with
// kAllTables fails on an extra table as well as on a missing one. The sqlite_ filter drops
// SQLite's own internal tables.
std::set<std::string> table_names(SQLite::Database& db) {
  SQLite::Statement q(db,
                      "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                      "'sqlite_%'");
  std::set<std::string> out;
  while (q.executeStep()) out.insert(q.getColumn(0).getString());
  return out;
}

// Every table's columns and every index's definition, as one comparable text.
std::string schema_description(SQLite::Database& db) {
  SQLite::Statement q(db,
                      "SELECT m.name, p.cid, p.name, p.type, p.\"notnull\", "
                      "coalesce(p.dflt_value, ''), p.pk FROM sqlite_schema m, "
                      "pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY m.name, "
                      "p.cid");
  std::string out;
  while (q.executeStep()) {
    // The bound 7 matches the seven selected columns and must change with them. The separator
    // keeps neighbours apart: "ab" then "c" gives ab|c|, while "a" then "bc" gives a|bc|.
    for (int i = 0; i < 7; ++i) out += q.getColumn(i).getString() + "|";
    out += "\n";
  }
  // Indexes that SQLite creates itself for a UNIQUE or PRIMARY KEY constraint have a NULL sql,
  // which coalesce turns into empty text; their name and table are still compared.
  SQLite::Statement ix(db,
                       "SELECT name, tbl_name, coalesce(sql, '') FROM sqlite_schema WHERE type = "
                       "'index' ORDER BY name");
  while (ix.executeStep())
    out += ix.getColumn(0).getString() + "|" + ix.getColumn(1).getString() + "|" +
           ix.getColumn(2).getString() + "\n";
  return out;
}

std::string pragma_text(SQLite::Database& db, const char* name) {
  return db.execAndGet(std::string("PRAGMA ") + name).getString();
}

// A database file written by a plain connection (rollback journal) at the given version.
void write_plain_file(const fs::path& file, std::int64_t version) {
  // The connection is local, so the file is closed when the function returns and a test can read
  // its bytes with no connection open.
  SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1)");
  db.exec("PRAGMA user_version = " + std::to_string(version));
}

TEST(SaveDb, NewFileGetsTheWholeSchemaAndTheConnectionSettings) {
  test::TempDir dir;
  const fs::path file = dir.path() / "new.sqlite";
  auto db = open_save_db(file);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(read_user_version(*db), 44);
  EXPECT_EQ(table_names(*db), kAllTables);
  EXPECT_EQ(pragma_text(*db, "journal_mode"), "wal");
  // SQLite reports NORMAL as 1. This setting, foreign_keys and busy_timeout belong to the
  // connection, while WAL mode is recorded in the file itself.
  EXPECT_EQ(pragma_text(*db, "synchronous"), "1");
  EXPECT_EQ(pragma_text(*db, "foreign_keys"), "1");
  EXPECT_EQ(pragma_text(*db, "busy_timeout"), "5000");
  // The data steps of the migrations found nothing to change in an empty file.
  for (const auto& t : kAllTables)
    EXPECT_EQ(db->execAndGet("SELECT COUNT(*) FROM " + t).getInt(), 0) << t;
}

TEST(SaveDb, CurrentFileIsTrustedAndNotMigratedAgain) {
  test::TempDir dir;
  const fs::path file = dir.path() / "s.sqlite";
  // The temporary connection closes at the end of this statement. It drops a table but leaves
  // user_version at 44, so the next open shows that the version number decides whether migrations
  // run: the table stays missing.
  open_save_db(file)->exec("DROP TABLE growth_factors");
  auto db = open_save_db(file);
  EXPECT_EQ(read_user_version(*db), 44);
  EXPECT_FALSE(db->tableExists("growth_factors"));
  EXPECT_EQ(pragma_text(*db, "foreign_keys"), "1");
}

TEST(SaveDb, OlderFileIsUpgradedInPlaceToTheSameSchemaAsANewOne) {
  test::TempDir dir;
  const fs::path old_file = dir.path() / "old.sqlite";
  // Closes the version 7 file at once, so the upgrade below starts with no other connection to it.
  test::save_at_version(old_file, 7).reset();
  auto upgraded = open_save_db(old_file);
  auto fresh = open_save_db(dir.path() / "fresh.sqlite");
  EXPECT_EQ(read_user_version(*upgraded), 44);
  EXPECT_EQ(schema_description(*upgraded), schema_description(*fresh));
  EXPECT_EQ(pragma_text(*upgraded, "journal_mode"), "wal");
}

TEST(SaveDb, FileFromANewerVersionIsRefusedAndLeftUnwritten) {
  // 45 is just past the current 44, 50 lies further ahead, and a negative version is refused with
  // the same message.
  for (const std::int64_t version : {std::int64_t{45}, std::int64_t{50}, std::int64_t{-1}}) {
    SCOPED_TRACE(version);
    test::TempDir dir;
    const fs::path file = dir.path() / "newer.sqlite";
    write_plain_file(file, version);
    const std::string before = test::read_text(file);
    try {
      open_save_db(file);
      // ADD_FAILURE records the failure and carries on, so the file checks below and the remaining
      // versions still run; FAIL would return from the whole test.
      ADD_FAILURE() << "opened";
    } catch (const AppError& e) {
      EXPECT_EQ(e.kind(), AppErrorKind::DamagedSave);
      EXPECT_EQ(e.text(), "save file is damaged: made by a newer version of the game");
    }
    // Comparing every byte also covers the file header, where a switch to WAL mode would be
    // recorded.
    EXPECT_EQ(test::read_text(file), before);
    EXPECT_FALSE(fs::exists(dir.path() / "newer.sqlite-wal"));
  }
}

TEST(SaveDb, NewerFileKeepsItsWriteAheadLogUnfolded) {
  test::TempDir dir;
  const fs::path file = dir.path() / "newer.sqlite";
  {
    SQLite::Database writer(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    writer.exec("PRAGMA journal_mode = WAL");
    writer.exec("CREATE TABLE t (x INTEGER)");
    // Moves the table into the main file and empties the log, so the writes below are the only
    // ones the log holds.
    writer.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // The newer program's last writes are still only in the log when it stops.
    sqlite3_db_config(writer.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The main file on its own still says version 0; 60 stands only in the log. The refusal below
    // therefore depends on the log being read.
    writer.exec("INSERT INTO t VALUES (1); PRAGMA user_version = 60");
  }
  const std::string before = test::read_text(file);
  EXPECT_THROW(open_save_db(file), AppError);
  // An ordinary close of the last connection would fold the log into the main file and change
  // these bytes.
  EXPECT_EQ(test::read_text(file), before);
  SQLite::Database check(file.string(), SQLite::OPEN_READONLY);
  EXPECT_EQ(read_user_version(check), 60);
}

// SQLite's verdict on the file reaches the player in the game's words for a damaged save.
TEST(SaveDb, FileThatIsNotADatabaseFailsWithTheDamagedSaveError) {
  test::TempDir dir;
  const fs::path file = dir.path() / "junk.sqlite";
  test::write_text(file, std::string(4096, 'x'));
  try {
    open_save_db(file);
    FAIL() << "opened";
  } catch (...) {
    // The conversion has to happen inside the handler, since std::current_exception() is null once
    // the handler has ended.
    const auto err = as_app_error(std::current_exception());
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->text(), "save file is damaged: file is not a database");
  }
  EXPECT_EQ(test::read_text(file), std::string(4096, 'x'));
}

TEST(SaveDb, FailingMigrationKeepsTheOnesBeforeItAndIsRetriedOnTheNextOpen) {
  test::TempDir dir;
  const fs::path file = dir.path() / "s.sqlite";
  // A stray table in the way of migration 13's rebuild of the lineup cards.
  test::save_at_version(file, 12)->exec("CREATE TABLE lineup_cards_new (x INTEGER)");
  try {
    open_save_db(file);
    FAIL() << "opened";
  } catch (const SQLite::Exception& e) {
    EXPECT_NE(std::string(e.what()).find("lineup_cards_new already exists"), std::string::npos)
        << e.what();
  }
  {
    // Opened read-only because open_save_db would attempt the migration again instead of showing
    // what the failed one left.
    auto ro = open_save_read_only(file);
    EXPECT_EQ(read_user_version(*ro), 12);
    // Nothing of migration 13 stayed, not even its first statement.
    EXPECT_EQ(ro->execAndGet("SELECT COUNT(*) FROM pragma_table_info('facilities') "
                             "WHERE name = 'opened_year'").getInt(), 0);
    EXPECT_TRUE(ro->tableExists("lineup_cards"));
  }
  SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec("DROP TABLE lineup_cards_new");
  EXPECT_EQ(read_user_version(*open_save_db(file)), 44);
}

TEST(SaveDb, ReadOnlyOpenReadsButNeverWritesOrCreates) {
  test::TempDir dir;
  const fs::path file = dir.path() / "s.sqlite";
  open_save_db(file).reset();
  auto ro = open_save_read_only(file);
  EXPECT_EQ(read_user_version(*ro), 44);
  EXPECT_EQ(pragma_text(*ro, "foreign_keys"), "0");
  EXPECT_THROW(ro->exec("INSERT INTO conferences (name, abbrev) VALUES ('a', 'b')"),
               SQLite::Exception);
  EXPECT_THROW(open_save_read_only(dir.path() / "missing.sqlite"), SQLite::Exception);
  EXPECT_FALSE(fs::exists(dir.path() / "missing.sqlite"));
}

TEST(SaveDb, PathHoldingANulCharacterIsADatabaseErrorAndOpensNothing) {
  test::TempDir dir;
  // The length 10 counts the NUL as a character; without it the literal would end after "a".
  const fs::path file = dir.path() / std::string("a\0b.sqlite", 10);
  try {
    open_save_db(file);
    FAIL() << "opened";
  } catch (const AppError& e) {
    EXPECT_EQ(e.kind(), AppErrorKind::Database);
  }
  // SQLite takes the path as a C string and would stop at the NUL, so an unchecked open could have
  // created a file named "a" here.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace hm::app
