/*
 * Checks what opening a save fills in when older data lacks it: hire years and hire prestige for
 * head coaches, colours for programs, and a whole default world when there are no programs. The
 * tests build an in-memory save, run backfill_on_open on it and read the tables back with SQL.
 * Draws depend on the save's seed and the coach's id, so results are repeatable, and a second run
 * must find nothing left to do.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/opening/backfill_on_open.hpp"
#include "app/saves/coach_tenure.hpp"
#include "tests/app/saves/saves_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

using test::scalar;

// A current save in 2027 (seed 7) with programs 1 to 3 and a head coach each (coach id =
// program id).
std::unique_ptr<SQLite::Database> save_with_head_coaches() {
  auto db = test::memory_save_at_version(43);
  test::insert_minimal_world(*db, 2027);
  // Program 1 comes from the minimal world and has no colours. Program 2 has both and program 3
  // lacks just the secondary, which gives the colour test its three cases.
  db->exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, "
           "roster_limit, primary_color, secondary_color) VALUES "
           "(2, 1, 'Two', 'B', 'X', 'IA', 0, 0, 61, 34, '#000000', '#FFFFFF'), "
           "(3, 1, 'Three', 'C', 'X', 'IA', 0, 0, 72, 34, '#111111', NULL)");
  // Coaches 4 and 5 are the ones to be skipped: an assistant with a program, and a head coach
  // without one.
  db->exec("INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) VALUES "
           "(1, 1, 'A', 'A', 'head', 50), (2, 2, 'B', 'B', 'head', 50), (3, 3, 'C', 'C', 'head', 50), "
           "(4, 1, 'D', 'D', 'assistant', 50), (5, NULL, 'E', 'E', 'head', 50)");
  return db;
}

TEST(BackfillCoachTenure, EachCoachDrawsFromItsOwnSeed) {
  // Worked out independently from the generator's definition.
  const std::int32_t seed7[] = {10, 11, 10, 4, 4};
  const std::int32_t seed12345[] = {6, 8, 11, 6, 7};
  // Ids start at 1 and the tables at 0, hence id - 1. Since the draw takes nothing but seed and
  // id, adding or removing one coach can't shift another's tenure.
  for (std::int64_t id = 1; id <= 5; ++id) {
    EXPECT_EQ(seeded_tenure_years(7, id), seed7[id - 1]);
    EXPECT_EQ(seeded_tenure_years(12345, id), seed12345[id - 1]);
  }
}

TEST(BackfillCoachTenure, HeadCoachesWithoutAHireYearGetOne) {
  auto db = save_with_head_coaches();
  db->exec("UPDATE coaches SET hired_year = 2001, hire_prestige = 3 WHERE id = 3");
  // The draw for coach 2 under seed 7 would be 11 years, giving 2016. Making program 2 the user's
  // must set that draw aside.
  db->exec("UPDATE game SET user_program_id = 2");
  backfill_on_open(*db);
  // Coach 1 draws 10 years back; the user's coach starts with the current year as no season
  // has closed; coach 3 keeps his; assistants and coaches without a program are left alone.
  EXPECT_EQ(scalar(*db, "SELECT hired_year FROM coaches WHERE id = 1"), 2017);
  // Hire prestige is taken from the program as it stands now: 50 for program 1 and, below, 61 for
  // program 2.
  EXPECT_EQ(scalar(*db, "SELECT hire_prestige FROM coaches WHERE id = 1"), 50);
  EXPECT_EQ(scalar(*db, "SELECT hired_year FROM coaches WHERE id = 2"), 2027);
  EXPECT_EQ(scalar(*db, "SELECT hire_prestige FROM coaches WHERE id = 2"), 61);
  EXPECT_EQ(scalar(*db, "SELECT hired_year FROM coaches WHERE id = 3"), 2001);
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM coaches WHERE id IN (4, 5) AND hired_year IS NULL"), 2);
}

TEST(BackfillColours, OnlyProgramsWithoutAPrimaryColourGetThePlainPair) {
  auto db = save_with_head_coaches();
  backfill_on_open(*db);
  // Ordered by id because the expected list is compared by position.
  SQLite::Statement colours(*db, "SELECT primary_color, secondary_color FROM programs ORDER BY id");
  std::vector<std::pair<std::string, std::string>> got;
  while (colours.executeStep()) {
    got.emplace_back(colours.getColumn(0).getString(),
                     colours.getColumn(1).isNull() ? "NULL" : colours.getColumn(1).getString());
  }
  // Program 3 keeps its missing secondary colour: the pair is given as a whole, and having a
  // primary is enough to be left alone.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                     {"#3A3F44", "#F2EFE6"}, {"#000000", "#FFFFFF"}, {"#111111", "NULL"}}));
}

TEST(BackfillOnOpen, ASecondRunChangesNothing) {
  auto db = save_with_head_coaches();
  backfill_on_open(*db);
  // total_changes() counts the rows written since the connection opened, including updates that
  // store the same value again. An equal count therefore proves that the second run wrote no row,
  // not merely that the data looks alike.
  const std::int64_t after_first = scalar(*db, "SELECT total_changes()");
  backfill_on_open(*db);
  EXPECT_EQ(scalar(*db, "SELECT total_changes()"), after_first);
}

TEST(BackfillOnOpen, ASaveWithoutProgramsGetsTheDefaultWorldOfItsOwnSeedAndYear) {
  auto db = test::memory_save_at_version(43);
  // The year 2031 differs from the 2027 of the other tests, so a world built for a fixed year
  // would be caught by the debut and class checks.
  db->exec("INSERT INTO game (id, name, seed, created_at, year, phase) "
           "VALUES (1, 'Empty', 99, '2031-01-01 00:00:00', 2031, 'preseason')");
  backfill_on_open(*db);
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM programs"), 310);
  // scalar gives an integer, so the text comparison is done in SQL, where a match yields 1.
  EXPECT_EQ(scalar(*db, "SELECT universe = 'Fictional D1' FROM game"), 1);
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM coaches WHERE debut <> 2031"), 0);
  EXPECT_EQ(scalar(*db, "SELECT MAX(hs_class) FROM players"), 2030);
  // The generated head coaches must have a hire year after the same call, so a new world doesn't
  // wait for the next opening to be complete.
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM coaches WHERE role = 'head' AND program_id IS NOT NULL "
                        "AND hired_year IS NULL"),
            0);
}

TEST(BackfillOnOpen, AMissingGameRowIsADatabaseError) {
  auto db = test::memory_save_at_version(43);
  // Programs and a head coach without a hire year are present, leaving the game row, with its seed
  // and year, as the missing piece.
  db->exec("INSERT INTO conferences (id, name, abbrev) VALUES (1, 'C', 'C')");
  db->exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, "
           "roster_limit) VALUES (1, 1, 'S', 'N', 'X', 'IA', 0, 0, 50, 34)");
  db->exec("INSERT INTO coaches (program_id, first_name, last_name, role, recruiting) VALUES (1, 'A', 'B', 'head', 5)");
  EXPECT_THROW(backfill_on_open(*db), SQLite::Exception);
}

}  // namespace
}  // namespace hm::app
