// Money, the coaching career and realignment.
#include <gtest/gtest.h>

#include "app/db/save_db.hpp"
#include "tests/app/db/schema_check.hpp"

namespace hm::test {
namespace {

// Every table at the current version, in column order, as documented.
const ExpectedTable kMoneyTables[] = {
    {"facilities", "strict without_rowid", {
        "program_id INTEGER nn pk1",
        "kind TEXT nn pk2",
        "level INTEGER nn",
        "opened_year INTEGER nn =0",
    }},
    {"projects", "strict", {
        "id INTEGER pk1",
        "program_id INTEGER nn",
        "kind TEXT nn",
        "to_level INTEGER nn",
        "cost INTEGER nn",
        "started_year INTEGER nn",
        "ready_year INTEGER nn",
        "done INTEGER nn =0",
        "renovation INTEGER nn =0",
    }},
    {"boosters", "strict", {
        "id INTEGER pk1",
        "program_id INTEGER",
        "first_name TEXT nn",
        "last_name TEXT nn",
        "background TEXT nn",
        "capacity INTEGER nn",
        "enthusiasm INTEGER nn",
        "wish TEXT nn",
        "joined_year INTEGER nn",
        "last_gift INTEGER nn =0",
        "left_program INTEGER",
        "left_year INTEGER",
        "prior_enthusiasm INTEGER",
        "prior_gift INTEGER",
        "met_wish TEXT",
        "met_year INTEGER",
        "player_id INTEGER",
    }},
    {"budgets", "strict without_rowid", {
        "program_id INTEGER nn pk1",
        "year INTEGER nn pk2",
        "conference INTEGER nn",
        "tickets INTEGER nn",
        "postseason INTEGER nn",
        "boosters INTEGER nn",
        "donors INTEGER nn",
        "camps INTEGER nn",
        "university INTEGER nn",
        "salaries INTEGER nn",
        "scholarships INTEGER nn",
        "upkeep INTEGER nn",
        "travel INTEGER nn",
        "development INTEGER nn =0",
        "recruiting INTEGER nn =0",
        "projects INTEGER nn =0",
        "operations INTEGER nn =0",
        "home_games INTEGER nn =0",
        "demand INTEGER nn =0",
        "fans INTEGER nn =0",
        "ticket_price INTEGER nn =0",
        "exit_fee INTEGER nn =0",
    }},
    {"evaluations", "strict", {
        "coach_id INTEGER nn pk1",
        "year INTEGER nn pk2",
        "program_id INTEGER nn",
        "expectation REAL nn",
        "score REAL nn",
        "recruiting REAL",
        "class_rank INTEGER",
        "expected_class_rank INTEGER",
        "grade REAL nn",
        "security INTEGER nn",
        "seasons INTEGER nn",
        "outcome TEXT nn",
        "points INTEGER nn =0",
    }},
    {"job_offers", "strict without_rowid", {
        "year INTEGER nn pk1",
        "program_id INTEGER nn pk2",
        "status TEXT nn ='open'",
    }},
    {"coach_awards", "strict", {
        "year INTEGER nn",
        "conference_id INTEGER",
        "rank INTEGER nn",
        "coach_id INTEGER nn",
        "program_id INTEGER nn",
    }},
    {"conference_invites", "strict without_rowid", {
        "year INTEGER nn pk1",
        "program_id INTEGER nn pk2",
        "conference_id INTEGER nn pk3",
        "from_conference_id INTEGER nn",
        "swap_id INTEGER nn",
        "exit_fee INTEGER nn",
        "status TEXT nn ='open'",
    }},
    {"promotions", "strict without_rowid", {
        "year INTEGER nn pk1",
        "program_id INTEGER nn pk2",
        "from_conference_id INTEGER nn",
        "to_conference_id INTEGER nn",
    }},
};

// "<expr>" stands for an index column that has no name because it is an expression.
// coach_awards_scope_rank needs one in the place of conference_id: a UNIQUE index in SQLite treats
// NULLs as different from each other, so a plain nullable column would let two awards with a NULL
// conference share a year and rank.
const ExpectedIndex kMoneyIndexes[] = {
    {"projects_program", "projects", "program_id", false},
    {"boosters_program", "boosters", "program_id", false},
    {"boosters_player", "boosters", "player_id", false},
    {"evaluations_program", "evaluations", "program_id,year", false},
    {"coach_awards_scope_rank", "coach_awards", "year,<expr>,rank", true},
    {"conference_invites_program", "conference_invites", "program_id,status", false},
};

// The flags are compared as exact text, with "strict" before "without_rowid". A table rebuilt by a
// migration without one of its options fails here even when its columns are right.
TEST(SchemaMoney, TablesMatchTheirDocumentedColumns) {
  auto db = app::open_save_db(":memory:");
  for (const auto& t : kMoneyTables) expect_table(*db, t);
  for (const auto& ix : kMoneyIndexes) expect_index(*db, ix);
}

// Kept as a constant because the same text runs twice: the first insert is accepted, the second
// breaks the primary key of coach_id and year. It names its columns, so recruiting, class_rank and
// expected_class_rank stay NULL and points takes its default of 0.
constexpr const char* kEvaluation =
    "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, "
    "seasons, outcome) VALUES (1, 2027, 1, 0.5, 0.6, 0.7, 60, 1, 'kept')";

TEST(SchemaMoney, ConstraintsRefuseWhatTheColumnsForbid) {
  auto db = app::open_save_db(":memory:");
  // Supplies coach 1, programs 1 and 2 and conferences 1 and 2, which the statements below refer
  // to by id.
  insert_sample_rows(*db);
  // Rank 1 of 2027 can be given once with a NULL conference, once in conference 1 and once in
  // conference 2; repeating the NULL or the conference 1 row fails, while rank 2 with NULL passes.
  // For job_offers and conference_invites a status of 'pending' is refused first, then the column
  // is left out so the default applies. The final UPDATE depends on the evaluation inserted before
  // it: on an empty table it would change no rows, no CHECK would run, and it would succeed.
  expect_cases(*db, {
      {"INSERT INTO coach_awards VALUES (2027, NULL, 1, 1, 1)", nullptr},
      {"INSERT INTO coach_awards VALUES (2027, NULL, 1, 1, 1)", "UNIQUE constraint failed"},
      {"INSERT INTO coach_awards VALUES (2027, 1, 1, 1, 1)", nullptr},
      {"INSERT INTO coach_awards VALUES (2027, 1, 1, 1, 1)", "UNIQUE constraint failed"},
      {"INSERT INTO coach_awards VALUES (2027, 2, 1, 1, 1)", nullptr},
      {"INSERT INTO coach_awards VALUES (2027, NULL, 2, 1, 1)", nullptr},
      {"INSERT INTO job_offers VALUES (2027, 2, 'pending')", "CHECK constraint failed"},
      {"INSERT INTO job_offers (year, program_id) VALUES (2027, 2)", nullptr},
      {"INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, "
       "swap_id, exit_fee, status) VALUES (2027, 1, 2, 1, 2, 100, 'pending')",
       "CHECK constraint failed"},
      {"INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, "
       "swap_id, exit_fee) VALUES (2027, 1, 2, 1, 2, 100)", nullptr},
      {kEvaluation, nullptr},
      {kEvaluation, "UNIQUE constraint failed"},
      {"UPDATE evaluations SET outcome = 'promoted'", "CHECK constraint failed"},
  });
  // The refused 'pending' insert left nothing behind, so the one row in the table is the insert
  // that omitted status, and this reads the default actually stored rather than the one the schema
  // declares.
  EXPECT_EQ(db->execAndGet("SELECT status FROM job_offers").getString(), "open");
  EXPECT_EQ(db->execAndGet("SELECT status FROM conference_invites").getString(), "open");
}

}  // namespace
}  // namespace hm::test
