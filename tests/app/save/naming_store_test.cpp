/*
 * Checks how a save's naming is loaded from two columns of the game row: the naming JSON and the
 * universe text. The universe selects the base naming, and the fields of a JSON object are laid
 * over it. Unreadable JSON is refused as a damaged save and not replaced by a fallback. The last
 * tests call read_naming_value and serialize_naming directly, without a database.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/lib/args.hpp"
#include "app/save/naming_json.hpp"
#include "app/save/naming_store.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

using engine::default_naming;
using engine::Naming;
using engine::real_naming;

// A null pointer leaves its parameter unbound, which SQLite stores as NULL; an empty string is
// bound as text and stays distinct from it.
std::unique_ptr<SQLite::Database> save_with(const char* naming, const char* universe) {
  auto db = test::memory_save_at_version(43);
  test::insert_minimal_world(*db, 2027);
  SQLite::Statement set(*db, "UPDATE game SET naming = ?1, universe = ?2");
  if (naming != nullptr) set.bind(1, naming);
  if (universe != nullptr) set.bind(2, universe);
  set.exec();
  return db;
}

Naming with_playoff(Naming n, const char* playoff) {
  n.playoff = playoff;
  return n;
}

TEST(LoadNaming, FallsBackByUniverse) {
  struct Case {
    const char* naming;
    const char* universe;
    Naming expected;
  };
  // The universe is matched with its case, so "real world 2027" gets the default naming. An object
  // changes just the fields it holds: with playoff set in the real world, the other names remain
  // the real ones. An empty playoff text counts as set and doesn't fall back.
  const Case cases[] = {
      {nullptr, "Real World 2027", real_naming()},
      {nullptr, nullptr, default_naming()},
      {nullptr, "real world 2027", default_naming()},
      {nullptr, "Fictional D1", default_naming()},
      {"{}", "Real World 2027", real_naming()},
      {"{}", "Fictional D1", default_naming()},
      {R"({"playoff":"Big Dance"})", "Fictional D1", with_playoff(default_naming(), "Big Dance")},
      {R"({"playoff":"Big Dance"})", nullptr, with_playoff(default_naming(), "Big Dance")},
      {R"({"playoff":"Big Dance"})", "Real World 2027", with_playoff(real_naming(), "Big Dance")},
      // an array is read by position, never merged with the real naming
      {R"(["Big Dance"])", "Real World 2027", with_playoff(default_naming(), "Big Dance")},
      {R"({"playoff":""})", "Fictional D1", with_playoff(default_naming(), "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.naming ? c.naming : "NULL") + " / " +
                 (c.universe ? c.universe : "NULL"));
    // The temporary save lives until the end of this statement, long enough for the load and the
    // comparison.
    EXPECT_EQ(load_naming(*save_with(c.naming, c.universe)), c.expected);
  }
}

TEST(LoadNaming, UnreadableNamingIsADamagedSave) {
  // An empty text is an error, unlike a NULL column. In "{} {}" the first object ends at column 2
  // and a space follows, so the trailing brace is at column 4. A null inside the object is refused
  // too, not treated as a missing field.
  const std::pair<const char*, const char*> cases[] = {
      {"", "save file is damaged: EOF while parsing a value at line 1 column 0"},
      {"{} {}", "save file is damaged: trailing characters at line 1 column 4"},
      {R"({"playoff":null})", "save file is damaged: invalid type: null, expected a string"},
      {R"({"playoff":5})", "save file is damaged: invalid type: integer `5`, expected a string"},
      {R"({"mvp":"x"})",
       "save file is damaged: unknown field `mvp`, expected one of `playoff`, `series`, "
       "`series_short`, `series_trip`, `finals`, `player_of_year`, `pitcher_of_year`, "
       "`freshman_of_year`, `coach_of_year`, `all_american`, `all_conference`, `gold_glove`, "
       "`silver_slugger`"},
  };
  // The errors don't depend on the universe, so both must give the same text.
  for (const char* universe : {"Real World 2027", "Fictional D1"}) {
    for (const auto& [naming, text] : cases) {
      SCOPED_TRACE(naming);
      try {
        load_naming(*save_with(naming, universe));
        ADD_FAILURE() << "accepted";
      } catch (const AppError& e) {
        EXPECT_EQ(e.kind(), AppErrorKind::DamagedSave);
        EXPECT_EQ(e.text(), text);
      }
    }
  }
}

TEST(LoadNaming, MissingRowIsADatabaseError) {
  auto db = test::memory_save_at_version(43);
  try {
    load_naming(*db);
    FAIL() << "loaded";
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "database error: Query returned no rows");
  }
}

TEST(StoredNamingValue, ArraysAndOtherValues) {
  // Array elements fill the fields in order, playoff first and series second; fields past the end
  // of the array keep their default names.
  Naming two = default_naming();
  two.playoff = "A";
  two.series = "B";
  EXPECT_EQ(read_naming_value(boost::json::parse(R"(["A","B"])")), two);
  // Naming has thirteen fields, so a fourteenth element is one too many. Here the error is an
  // ArgTypeError without the "save file is damaged" prefix that load_naming's errors carry.
  const std::pair<const char*, const char*> refused[] = {
      {R"(["1","2","3","4","5","6","7","8","9","10","11","12","13","14"])",
       "invalid length 14, expected fewer elements in array"},
      {R"(["A",null])", "invalid type: null, expected a string"},
      {R"("Naming")", "invalid type: string \"Naming\", expected struct Naming"},
  };
  for (const auto& [text, error] : refused) {
    SCOPED_TRACE(text);
    try {
      read_naming_value(boost::json::parse(text));
      ADD_FAILURE() << "accepted";
    } catch (const ArgTypeError& e) {
      EXPECT_EQ(std::string(e.what()), error);
    }
  }
}

TEST(StoredNamingValue, WrittenObjectReadsBack) {
  Naming n = real_naming();
  // The blank name must be written as an empty text and read back as one, not dropped or replaced
  // by a default.
  n.finals = "";
  EXPECT_EQ(read_naming_value(serialize_naming(n)), n);
}

}  // namespace
}  // namespace hm::app
