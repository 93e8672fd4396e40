/*
 * Follows league rules from the column game.rules to the answer of the "league_rules" command. The
 * first tests call load_rules and store_rules on in-memory saves and tell three results apart:
 * defaults for NULL, a damaged save for text that doesn't parse as rules, and a database error
 * when the row or the text can't be fetched. The command tests then put such a save into a
 * Session, call by name, and check both the answer and whether a log file appears.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/session.hpp"
#include "app/save/rules_json.hpp"
#include "app/save/rules_store.hpp"
#include "app/services/data_folder.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultsText =
    R"({"field":64,"automatic_bids":true,"conference_tournaments":"standard",)"
    R"("hosting_standards":true,"conference_weekends":10,"midweek_games":true,)"
    R"("coach_firing":true,"conference_invites":true,"promotion":0})";

// rules_sql is spliced in as an SQL expression and not bound, so callers can pass NULL or a CAST
// as well as a quoted string. A text value must bring its own single quotes.
std::unique_ptr<SQLite::Database> save_with_rules(const char* rules_sql) {
  auto db = test::memory_save_at_version(43);
  test::insert_minimal_world(*db, 2027);
  db->exec(std::string("UPDATE game SET rules = ") + rules_sql + " WHERE id = 1");
  return db;
}

std::string load_error(SQLite::Database& db) {
  try {
    load_rules(db);
  } catch (...) {
    // Turns whatever was thrown into the text the app would show. The value() call relies on
    // as_app_error knowing the exception type.
    return as_app_error(std::current_exception()).value().text();
  }
  // A marker that matches none of the expected messages, so an unexpected success fails the
  // comparison.
  return "loaded";
}

TEST(LoadRules, NullAndEmptyFormsAreTheDefaults) {
  for (const char* sql : {"NULL", "'{}'", "'[]'"}) {
    SCOPED_TRACE(sql);
    // The temporary save lives until the end of the full expression, long enough for load_rules to
    // finish before the database closes.
    EXPECT_EQ(load_rules(*save_with_rules(sql)), Rules{});
  }
  Rules r;
  r.field = 32;
  r.automatic_bids = false;
  EXPECT_EQ(load_rules(*save_with_rules("'[32,false]'")), r);
}

TEST(LoadRules, StoredRulesReadBackAsStored) {
  auto db = save_with_rules("NULL");
  Rules r;
  r.conference_tournaments = engine::ConferenceTournaments::four_team;
  r.conference_weekends = 20;  // beyond a new save's range: returned unchanged
  r.promotion = 3;
  store_rules(*db, r);
  // Looks at the raw column first: reading back alone would also pass if store and load shared a
  // private format.
  EXPECT_EQ(db->execAndGet("SELECT rules FROM game").getString(), serialize_rules(r));
  EXPECT_EQ(load_rules(*db), r);
}

TEST(LoadRules, DamagedTextIsADamagedSaveWithNoFallback) {
  // An empty string is not NULL: NULL stands for the defaults, while '' is text that holds no JSON
  // value and counts as damage.
  EXPECT_EQ(load_error(*save_with_rules("''")),
            "save file is damaged: league rules: EOF while parsing a value at line 1 column 0");
  EXPECT_EQ(load_error(*save_with_rules("'{\"promotion\":256}'")),
            "save file is damaged: league rules: invalid value: integer `256`, expected u8 at "
            "line 1 column 16");
  // Fields are checked as they are read, so the error is the 2 at column 4, where a boolean
  // belongs, and not the tenth element that would be one too many.
  EXPECT_EQ(load_error(*save_with_rules("'[1,2,3,4,5,6,7,8,9,10]'")),
            "save file is damaged: league rules: invalid type: integer `2`, expected a boolean at "
            "line 1 column 4");
}

TEST(LoadRules, MissingRowAndUnreadableColumnAreDatabaseErrors) {
  // This save has the schema but no game row, which must not be mistaken for a row whose rules are
  // NULL.
  auto empty = test::memory_save_at_version(43);
  EXPECT_EQ(load_error(*empty), "database error: Query returned no rows");
  // The byte FF never occurs in valid UTF-8, and the CAST changes the type to text without
  // checking the bytes. The fault is found while fetching the column, before any JSON is read,
  // hence a database error.
  EXPECT_EQ(load_error(*save_with_rules("CAST(X'7BFF7D' AS TEXT)")),
            "database error: Invalid UTF-8 text at index: 0, name: rules");
}

// Member order matters: platform and log are built from dir.path(), so dir must come first. It is
// also destroyed last, after the session has let go of its database.
struct LeagueRulesCommand : ::testing::Test {
  test::TempDir dir;
  test::FakePlatform platform{dir.path()};
  Session session;
  fs::path log = dir.path() / "logs" / "app.log";

  void SetUp() override {
    // The recorded data folder outlives a single test, so it is cleared before this test's own
    // folder is recorded.
    reset_data_folder_for_tests();
    record_data_folder(dir.path());
  }
  void open(const char* rules_sql) {
    session.open = OpenSave{"fixture", save_with_rules(rules_sql), {}};
  }
};

TEST_F(LeagueRulesCommand, NoSaveOpenIsNotLogged) {
  const auto answer = test::call(session, platform, "league_rules");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "no save is open");
  // The log file's absence is the check: an ordinary refusal such as this must not even create it.
  EXPECT_FALSE(fs::exists(log));
}

TEST_F(LeagueRulesCommand, AnswersTheCompactDefaults) {
  for (const char* sql : {"NULL", "'{}'", "'[]'"}) {
    SCOPED_TRACE(sql);
    open(sql);
    const auto answer = test::call(session, platform, "league_rules");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, kDefaultsText);
  }
  EXPECT_FALSE(fs::exists(log));
}

TEST_F(LeagueRulesCommand, DamagedRulesAreAnsweredAndLoggedOnce) {
  // The second key is refused although its value differs, so neither 8 nor 16 wins by position.
  open("'{\"field\":8,\"field\":16}'");
  const auto answer = test::call(session, platform, "league_rules");
  EXPECT_FALSE(answer.ok);
  const std::string expected =
      "save file is damaged: league rules: duplicate field `field` at line 1 column 18";
  EXPECT_EQ(answer.text, expected);
  const std::string text = test::read_text(log);
  // Counting newlines proves that a single line was written, which a search for the message alone
  // would not show.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("] " + expected + "\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace hm::app
