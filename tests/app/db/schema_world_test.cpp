// The game row, the league world, coaches and players.
#include <string>

#include <gtest/gtest.h>

#include "app/db/save_db.hpp"
#include "tests/app/db/schema_check.hpp"

namespace hm::test {
namespace {

// Every table at the current version, in column order, as documented.
const ExpectedTable kWorldTables[] = {
    {"game", "strict", {
        "id INTEGER pk1",
        "name TEXT nn",
        "seed INTEGER nn",
        "created_at TEXT nn",
        "year INTEGER nn",
        "phase TEXT nn",
        "user_program_id INTEGER",
        "transfers_enabled INTEGER nn =0",
        "recruiting_week INTEGER nn =0",
        "signing_wave INTEGER nn =0",
        "universe TEXT",
        "rules TEXT",
        "naming TEXT",
    }},
    {"conferences", "strict", {
        "id INTEGER pk1",
        "name TEXT nn",
        "abbrev TEXT nn",
        "tier INTEGER",
    }},
    {"programs", "strict", {
        "id INTEGER pk1",
        "conference_id INTEGER nn",
        "school TEXT nn",
        "nickname TEXT nn",
        "city TEXT nn",
        "state TEXT nn",
        "lat REAL nn",
        "lon REAL nn",
        "prestige INTEGER nn",
        "roster_limit INTEGER nn",
        "primary_color TEXT",
        "secondary_color TEXT",
        "reserves INTEGER nn =0",
        "persona TEXT nn ='frugal'",
        "university_grant INTEGER",
    }},
    {"coaches", "strict", {
        "id INTEGER pk1",
        "program_id INTEGER",
        "first_name TEXT nn",
        "last_name TEXT nn",
        "role TEXT nn",
        "recruiting INTEGER nn",
        "scouting INTEGER nn =50",
        "development INTEGER nn =50",
        "salary INTEGER nn =0",
        "hired_year INTEGER",
        "hire_prestige INTEGER",
        "retired INTEGER nn =0",
        "points INTEGER nn =0",
        "debut INTEGER",
        "original INTEGER nn =0",
    }},
    {"players", "strict", {
        "id INTEGER pk1",
        "program_id INTEGER",
        "status TEXT nn",
        "first_name TEXT nn",
        "last_name TEXT nn",
        "position TEXT nn",
        "bats TEXT nn",
        "throws TEXT nn",
        "hs_class INTEGER nn",
        "hometown TEXT nn",
        "home_state TEXT nn",
        "home_lat REAL nn",
        "home_lon REAL nn",
        "potential TEXT nn ='C'",
        "contact INTEGER",
        "power INTEGER",
        "eye INTEGER",
        "speed INTEGER",
        "c_glove INTEGER",
        "if_glove INTEGER",
        "of_glove INTEGER",
        "arm INTEGER",
        "stamina INTEGER",
        "fastball INTEGER",
        "offspeed INTEGER",
        "control INTEGER",
        "iq INTEGER",
        "stars INTEGER",
        "national_rank INTEGER",
        "position_rank INTEGER",
        "recruit_position TEXT",
    }},
};

// The status column comes second in both player indexes, so one index answers a search by program
// alone or by program and status together, and the other does the same for hs_class.
const ExpectedIndex kWorldIndexes[] = {
    {"coaches_program", "coaches", "program_id", false},
    {"players_program", "players", "program_id,status", false},
    {"players_class", "players", "hs_class,status", false},
};

// The league's side of the schema, compared on a save of its own, so no row or change from another
// test can reach it. Text defaults are expected with their SQL quotes, as in ='frugal' for
// persona, while numbers stand bare.
TEST(SchemaWorld, TablesMatchTheirDocumentedColumns) {
  auto db = app::open_save_db(":memory:");
  for (const auto& t : kWorldTables) expect_table(*db, t);
  for (const auto& ix : kWorldIndexes) expect_index(*db, ix);
}

// A player row whose given columns (a leading ", name" list and values) are set on top
// of the required ones.
std::string insert_player(int id, const std::string& extra_cols, const std::string& extra_vals) {
  // The extra text is spliced in twice, before each closing bracket, so both lists must start with
  // a comma and have the same length. With id 10, ", iq" and ", 801" the statement ends its
  // columns in "home_lon, iq)" and its values in "2.0, 801)". Values are pasted as SQL and not
  // bound, which is why a bare NULL can be passed. Columns not named here may be NULL or, like
  // potential, have a default.
  return "INSERT INTO players (id, status, first_name, last_name, position, bats, throws, "
         "hs_class, hometown, home_state, home_lat, home_lon" + extra_cols + ") VALUES (" +
         std::to_string(id) + ", 'recruit', 'A', 'B', 'C', 'R', 'R', 2027, 'T', 'TX', 1.0, 2.0" +
         extra_vals + ")";
}

// Covers five kinds of refusal: CHECK, UNIQUE, the column types of a strict table, a reference to
// a missing row, and the deletion of a row still referred to. SQLite leaves foreign keys
// unenforced unless the connection or the build turns them on, so the last kind also shows that
// open_save_db hands out a connection that enforces them.
TEST(SchemaWorld, ConstraintsRefuseWhatTheColumnsForbid) {
  auto db = app::open_save_db(":memory:");
  // The updates and deletes below aim at player 1, program 1 and conference 2. Without these rows
  // they would match nothing and succeed, and the expected errors would not come.
  insert_sample_rows(*db);
  // Id 10 is used three times: the two refused inserts store nothing, so it is still free for the
  // accepted one, and the next row needs 11. The pairs mark the limits: contact 199 is refused and
  // 200 taken, iq 801 is refused and 800 taken. A second game row fails either way, with id 2 on
  // the CHECK and with id 1 on the row already there.
  expect_cases(*db, {
      {"INSERT INTO game (id, name, seed, created_at, year, phase) "
       "VALUES (2, 'x', 1, 'now', 2027, 'preseason')", "CHECK constraint failed"},
      {"INSERT INTO game (id, name, seed, created_at, year, phase) "
       "VALUES (1, 'x', 1, 'now', 2027, 'preseason')", "UNIQUE constraint failed: game.id"},
      {insert_player(10, ", contact", ", 199"), "CHECK constraint failed"},
      {insert_player(10, ", iq", ", 801"), "CHECK constraint failed"},
      {insert_player(10, ", contact, iq", ", 200, 800"), nullptr},
      {insert_player(11, ", power, stamina", ", NULL, NULL"), nullptr},
      {"INSERT INTO coaches (program_id, first_name, last_name, role, recruiting) "
       "VALUES (1, 'A', 'B', 'coordinator', 50)", "CHECK constraint failed"},
      {"UPDATE players SET status = 'transfer' WHERE id = 1", "CHECK constraint failed"},
      {"UPDATE players SET bats = 'X' WHERE id = 1", "CHECK constraint failed"},
      {"UPDATE players SET throws = 'S' WHERE id = 1", "CHECK constraint failed"},
      {"UPDATE players SET bats = 'S' WHERE id = 1", nullptr},
      {"UPDATE programs SET prestige = 'high' WHERE id = 1", "cannot store TEXT value"},
      {"UPDATE game SET user_program_id = 99", "FOREIGN KEY constraint failed"},
      {"INSERT INTO coaches (program_id, first_name, last_name, role, recruiting) "
       "VALUES (99, 'A', 'B', 'head', 50)", "FOREIGN KEY constraint failed"},
      {"DELETE FROM programs WHERE id = 1", "FOREIGN KEY constraint failed"},
      {"DELETE FROM conferences WHERE id = 2", "FOREIGN KEY constraint failed"},
  });
}

}  // namespace
}  // namespace hm::test
