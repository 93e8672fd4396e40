// Recruiting and player development.
#include <string>

#include <gtest/gtest.h>

#include "app/db/save_db.hpp"
#include "tests/app/db/schema_check.hpp"

namespace hm::test {
namespace {

// Every table at the current version, in column order, as documented.
const ExpectedTable kRecruitingTables[] = {
    {"recruit_pitches", "strict", {
        "id INTEGER pk1",
        "year INTEGER nn",
        "week INTEGER nn",
        "recruit_id INTEGER nn",
        "program_id INTEGER nn",
        "coach_id INTEGER nn",
        "gain INTEGER nn",
        "busted INTEGER nn",
    }},
    {"commitments", "strict", {
        "recruit_id INTEGER pk1",
        "program_id INTEGER nn",
        "year INTEGER nn",
        "wave INTEGER nn",
    }},
    {"scouting_reports", "strict without_rowid", {
        "recruit_id INTEGER nn pk1",
        "program_id INTEGER nn pk2",
        "coach_id INTEGER nn",
        "year INTEGER nn",
        "week INTEGER nn",
    }},
    {"recruit_favorites", "", {
        "recruit_id INTEGER pk1",
    }},
    {"development", "strict without_rowid", {
        "player_id INTEGER nn pk1",
        "year INTEGER nn pk2",
        "ovr_before INTEGER nn",
        "ovr_after INTEGER nn",
        "ratings_before TEXT nn ='{}'",
        "ratings_after TEXT nn ='{}'",
    }},
    {"training", "strict without_rowid", {
        "player_id INTEGER nn pk1",
        "year INTEGER nn pk2",
        "rating TEXT nn pk3",
        "gain INTEGER nn",
    }},
    {"position_changes", "strict without_rowid", {
        "player_id INTEGER nn pk1",
        "year INTEGER nn pk2",
        "from_position TEXT nn",
    }},
    {"growth_factors", "strict", {
        "player_id INTEGER pk1",
        "year INTEGER nn",
        "staff INTEGER nn",
        "budget INTEGER nn",
        "facility INTEGER nn",
        "share REAL nn",
        "roll REAL nn",
        "ceiling REAL nn",
    }},
};

TEST(SchemaRecruiting, TablesMatchTheirDocumentedColumns) {
  auto db = app::open_save_db(":memory:");
  // recruit_favorites is listed with empty flags, so it must be neither strict nor without_rowid;
  // gaining either option would fail here just as losing one would for the other tables.
  for (const auto& t : kRecruitingTables) expect_table(*db, t);
  // Expected to be non-unique, so the refusal of a repeated pitch in the next test has to come
  // from a different constraint.
  expect_index(*db, {"recruit_pitches_recruit", "recruit_pitches", "recruit_id,program_id", false});
}

// recruit_id, program_id and coach_id refer to the sample recruit, program and coach.
std::string pitch(int year, int week) {
  // Leaves id out, so SQLite assigns a fresh one to each row. A repeated call with the same year
  // and week therefore fails on the other columns and not on the key.
  return "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, "
         "busted) VALUES (" + std::to_string(year) + ", " + std::to_string(week) +
         ", 2, 1, 1, 5, 0)";
}

TEST(SchemaRecruiting, ConstraintsRefuseWhatTheColumnsForbid) {
  auto db = app::open_save_db(":memory:");
  // Player 2 is the sample recruit and player 1 the rostered hitter. The pitch, scouting,
  // commitment and favorite cases use the first, the training and growth cases the second.
  insert_sample_rows(*db);
  // The same pitch is refused twice in one week but passes in another week or year. Weeks 0 and 5
  // fall outside the range for pitches, and scouting accepts week 4 but not 5. A recruit can
  // commit once, even if the second program differs. training is keyed by player, year and rating,
  // so 2028 is accepted, while growth_factors is keyed by player alone, so a row for 2028 clashes
  // with the one for 2027.
  expect_cases(*db, {
      {pitch(2027, 1), nullptr},
      {pitch(2027, 1), "UNIQUE constraint failed"},
      {pitch(2027, 2), nullptr},
      {pitch(2028, 1), nullptr},
      {pitch(2027, 0), "CHECK constraint failed"},
      {pitch(2027, 5), "CHECK constraint failed"},
      {"INSERT INTO scouting_reports VALUES (2, 1, 1, 2027, 5)", "CHECK constraint failed"},
      {"INSERT INTO scouting_reports VALUES (2, 1, 1, 2027, 4)", nullptr},
      {"INSERT INTO commitments VALUES (2, 1, 2027, 1)", nullptr},
      {"INSERT INTO commitments VALUES (2, 2, 2027, 2)", "UNIQUE constraint failed"},
      {"INSERT INTO recruit_favorites VALUES (2)", nullptr},
      {"INSERT INTO recruit_favorites VALUES (2)", "UNIQUE constraint failed"},
      {"INSERT OR IGNORE INTO recruit_favorites VALUES (2)", nullptr},
      {"INSERT INTO recruit_favorites VALUES (99)", "FOREIGN KEY constraint failed"},
      {"INSERT INTO training VALUES (1, 2027, 'contact', 10)", nullptr},
      {"INSERT INTO training VALUES (1, 2027, 'contact', 5)", "UNIQUE constraint failed"},
      {"INSERT INTO training VALUES (1, 2028, 'contact', 5)", nullptr},
      {"INSERT INTO growth_factors VALUES (1, 2027, 60, 1000, 3, 0.5, 0.1, 0.0)", nullptr},
      {"INSERT INTO growth_factors VALUES (1, 2028, 60, 1000, 3, 0.5, 0.1, 0.0)",
       "UNIQUE constraint failed"},
  });
  // OR IGNORE reports success without adding a row, so its accepted result alone proves little.
  // The count shows that of the four inserts only the first left a row.
  EXPECT_EQ(db->execAndGet("SELECT COUNT(*) FROM recruit_favorites").getInt(), 1);
}

}  // namespace
}  // namespace hm::test
