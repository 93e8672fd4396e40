/*
 * Checks how the game row and other stored texts are read from a save, and which errors bad data
 * gives. The tests build an in-memory save, damage or change it with SQL and load it again. Texts
 * outside a known set become DamagedSave errors, while a missing row or an undecodable column is
 * reported as a database error.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "app/save/game_row.hpp"
#include "app/save/stored_texts.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

std::unique_ptr<SQLite::Database> fixture_save() {
  auto db = test::memory_save_at_version(43);
  test::insert_minimal_world(*db, 2031);
  return db;
}

// Catches everything, because load_game_row may fail with different exception types; as_app_error
// brings them to one form whose text can be compared.
std::string error_of(SQLite::Database& db) {
  try {
    load_game_row(db);
  } catch (...) {
    return as_app_error(std::current_exception()).value().text();
  }
  return "loaded";
}

TEST(GameRow, NewSaveHasNoProgramYet) {
  auto db = fixture_save();
  const GameRow row = load_game_row(*db);
  EXPECT_EQ(row.seed, 7);
  EXPECT_EQ(row.year, 2031);
  EXPECT_EQ(row.phase, engine::Phase::preseason);
  EXPECT_FALSE(row.user_program_id.has_value());
  // A missing program is no load error: the row loads with an empty id, and the refusal comes when
  // a caller requires the program.
  try {
    require_user_program(row);
    FAIL() << "no refusal";
  } catch (const AppError& e) {
    EXPECT_EQ(e.kind(), AppErrorKind::FixedMessage);
    EXPECT_EQ(e.text(), "choose a program first");
  }
}

TEST(GameRow, ReadsAnewOnEveryCall) {
  auto db = fixture_save();
  db->exec(
      "UPDATE game SET phase = 'class_rankings', year = 2032, seed = -9, user_program_id = 1");
  const GameRow row = load_game_row(*db);
  // The seed is signed and must keep its minus sign.
  EXPECT_EQ(row.seed, -9);
  EXPECT_EQ(row.year, 2032);
  EXPECT_EQ(row.phase, engine::Phase::class_rankings);
  EXPECT_EQ(require_user_program(row), 1);
}

TEST(GameRow, UnknownPhaseIsADamagedSave) {
  // Matching is exact: a capital letter or an empty text is refused just like an unknown word.
  const std::pair<const char*, const char*> cases[] = {
      {"Preseason", "save file is damaged: unknown phase 'Preseason'"},
      {"", "save file is damaged: unknown phase ''"},
      {"offseason", "save file is damaged: unknown phase 'offseason'"},
  };
  for (const auto& [phase, text] : cases) {
    SCOPED_TRACE(phase);
    auto db = fixture_save();
    SQLite::Statement set(*db, "UPDATE game SET phase = ?1");
    set.bind(1, phase);
    set.exec();
    EXPECT_EQ(error_of(*db), text);
  }
}

TEST(GameRow, MissingRowOrBadColumnIsADatabaseError) {
  auto empty = test::memory_save_at_version(43);
  EXPECT_EQ(error_of(*empty), "database error: Query returned no rows");

  auto bad = fixture_save();
  // The byte FF can't occur in UTF-8, and the cast stores it as text without checking. Index 2
  // counts from zero, so phase is the third column read.
  bad->exec("UPDATE game SET phase = CAST(X'FF' AS TEXT)");
  EXPECT_EQ(error_of(*bad), "database error: Invalid UTF-8 text at index: 2, name: phase");
}

TEST(StoredTexts, NonMembersAreDamagedSaves) {
  EXPECT_EQ(stored_position("SS"), engine::Position::SS);
  EXPECT_EQ(stored_grade("D-"), engine::Grade::DMinus);
  // The lambdas capture nothing, so they convert to plain function pointers and drop the differing
  // return types.
  const std::pair<void (*)(), const char*> cases[] = {
      {[] { stored_position("P"); }, "save file is damaged: unknown position: P"},
      {[] { stored_phase("offseason"); }, "save file is damaged: unknown phase 'offseason'"},
      {[] { stored_grade("a+"); }, "save file is damaged: unknown grade: a+"},
  };
  for (const auto& [read, text] : cases) {
    try {
      read();
      ADD_FAILURE() << "accepted: " << text;
    } catch (const AppError& e) {
      EXPECT_EQ(e.kind(), AppErrorKind::DamagedSave);
      EXPECT_EQ(e.text(), text);
    }
  }
}

}  // namespace
}  // namespace hm::app
