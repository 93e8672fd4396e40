// What closed seasons leave behind.
#include <gtest/gtest.h>

#include "app/db/save_db.hpp"
#include "tests/app/db/schema_check.hpp"

namespace hm::test {
namespace {

// Every table at the current version, in column order, as documented.
const ExpectedTable kHistoryTables[] = {
    {"seasons", "strict without_rowid", {
        "program_id INTEGER nn pk1",
        "year INTEGER nn pk2",
        "w INTEGER nn",
        "l INTEGER nn",
        "conf_w INTEGER nn",
        "conf_l INTEGER nn",
        "conf_rank INTEGER nn",
        "rpi_rank INTEGER",
        "finish TEXT nn",
        "prestige_before INTEGER nn",
        "prestige_after INTEGER nn",
        "conference_id INTEGER",
    }},
    {"player_seasons", "strict without_rowid", {
        "player_id INTEGER nn pk1",
        "year INTEGER nn pk2",
        "program_id INTEGER nn pk3",
        "g INTEGER nn =0",
        "pa INTEGER nn =0",
        "ab INTEGER nn =0",
        "r INTEGER nn =0",
        "h INTEGER nn =0",
        "doubles INTEGER nn =0",
        "triples INTEGER nn =0",
        "hr INTEGER nn =0",
        "rbi INTEGER nn =0",
        "bb INTEGER nn =0",
        "so INTEGER nn =0",
        "hbp INTEGER nn =0",
        "sb INTEGER nn =0",
        "cs INTEGER nn =0",
        "sf INTEGER nn =0",
        "p_g INTEGER nn =0",
        "p_gs INTEGER nn =0",
        "p_w INTEGER nn =0",
        "p_l INTEGER nn =0",
        "p_sv INTEGER nn =0",
        "p_outs INTEGER nn =0",
        "p_h INTEGER nn =0",
        "p_r INTEGER nn =0",
        "p_er INTEGER nn =0",
        "p_bb INTEGER nn =0",
        "p_so INTEGER nn =0",
        "p_hr INTEGER nn =0",
        "p_hbp INTEGER nn =0",
        "p_def INTEGER nn =0",
        "war INTEGER",
        "war_fld INTEGER",
        "war_arm INTEGER",
        "war_frm INTEGER",
    }},
    {"player_fielding", "strict without_rowid", {
        "player_id INTEGER nn pk1",
        "year INTEGER nn pk2",
        "program_id INTEGER nn pk3",
        "position TEXT nn pk4",
        "g INTEGER nn =0",
        "pa INTEGER nn =0",
        "outs INTEGER nn =0",
        "po INTEGER nn =0",
        "a INTEGER nn =0",
        "e INTEGER nn =0",
        "oaa INTEGER nn =0",
        "fld INTEGER nn =0",
        "rng INTEGER nn =0",
        "arm INTEGER nn =0",
        "frm INTEGER nn =0",
    }},
    {"awards", "strict", {
        "year INTEGER nn",
        "kind TEXT nn",
        "conference_id INTEGER",
        "team INTEGER nn",
        "slot TEXT",
        "player_id INTEGER nn",
        "program_id INTEGER nn",
    }},
    {"award_finalists", "strict", {
        "year INTEGER nn",
        "kind TEXT nn",
        "conference_id INTEGER",
        "rank INTEGER nn",
        "player_id INTEGER nn",
        "program_id INTEGER nn",
    }},
    {"league_years", "strict", {
        "year INTEGER pk1",
        "totals TEXT nn",
    }},
    {"season_bests", "strict without_rowid", {
        "year INTEGER nn pk1",
        "stat TEXT nn pk2",
        "player_id INTEGER nn",
        "program_id INTEGER nn",
        "value INTEGER nn",
    }},
    {"rushmore_faces", "strict without_rowid", {
        "scope TEXT nn pk1",
        "scope_id INTEGER nn pk2",
        "player_id INTEGER nn pk3",
        "year INTEGER nn",
        "picked_by INTEGER",
    }},
    {"rushmore_events", "strict", {
        "year INTEGER nn",
        "scope TEXT nn",
        "scope_id INTEGER nn",
        "player_id INTEGER nn",
        "replaced_id INTEGER",
        "picked_by INTEGER",
    }},
    {"rivalries", "strict without_rowid", {
        "program_a INTEGER nn pk1",
        "program_b INTEGER nn pk2",
        "since INTEGER nn",
        "heat REAL nn",
    }},
    {"rivalry_heat", "strict without_rowid", {
        "program_a INTEGER nn pk1",
        "program_b INTEGER nn pk2",
        "weight REAL nn",
        "meetings INTEGER nn",
        "a_wins INTEGER nn",
    }},
};

// Column order inside an index matters, because expect_index compares the joined text:
// "scope,scope_id" would not match an index on scope_id,scope. Several of these cover a column
// that is not first in its table's primary key, such as year in seasons, keyed by program_id and
// year, or program_b in rivalries. The check runs from this list to the save, so an index that is
// not listed here goes unnoticed.
const ExpectedIndex kHistoryIndexes[] = {
    {"seasons_year", "seasons", "year", false},
    {"player_seasons_year", "player_seasons", "year", false},
    {"player_fielding_year", "player_fielding", "year", false},
    {"awards_year", "awards", "year", false},
    {"awards_player", "awards", "player_id", false},
    {"award_finalists_year", "award_finalists", "year", false},
    {"rushmore_events_scope", "rushmore_events", "scope,scope_id", false},
    {"rivalries_b", "rivalries", "program_b", false},
};

// Each table is compared as a flags string and an ordered list of column texts, so a migration
// that adds, moves or retypes a column, or changes its default, needs the same edit in
// kHistoryTables. A primary key column of seasons reads "year INTEGER nn pk2", meaning INTEGER,
// NOT NULL, second in the key.
TEST(SchemaHistory, TablesMatchTheirDocumentedColumns) {
  // The special name ":memory:" gives SQLite a private database with no file behind it. It starts
  // empty, so open_save_db has to build the whole schema, and it vanishes with the connection, so
  // tests share no rows.
  auto db = app::open_save_db(":memory:");
  for (const auto& t : kHistoryTables) expect_table(*db, t);
  // The ASSERT_TRUE in expect_index returns only from that helper, so one missing index is
  // reported and the loop still checks the rest.
  for (const auto& ix : kHistoryIndexes) expect_index(*db, ix);
}

// The cases share one database and run in order, with nothing undone between them. An accepted row
// stays and is what makes a later duplicate fail, so moving or removing a case can change the
// outcome of those after it.
TEST(SchemaHistory, ConstraintsRefuseWhatTheColumnsForbid) {
  auto db = app::open_save_db(":memory:");
  // Has to run first: the cases use programs 1 and 2 and player 1, and open_save_db turns foreign
  // key enforcement on.
  insert_sample_rows(*db);
  // Rivalry pairs must be stored with the lower program id first: (2, 1) and (1, 1) are refused
  // and (1, 2) passes, so a pair cannot appear twice in opposite orders. season_bests is keyed by
  // year and stat, so a second 'hr' row for 2027 fails until OR REPLACE swaps it in. Statements
  // without a column list rely on the number and order of columns, so a new column in those tables
  // breaks them; the seasons inserts name theirs and leave the nullable rpi_rank and conference_id
  // out.
  expect_cases(*db, {
      {"INSERT INTO rivalries VALUES (2, 1, 2027, 1.5)", "CHECK constraint failed"},
      {"INSERT INTO rivalries VALUES (1, 1, 2027, 1.5)", "CHECK constraint failed"},
      {"INSERT INTO rivalries VALUES (1, 2, 2027, 1.5)", nullptr},
      {"INSERT INTO rivalry_heat VALUES (2, 1, 1.0, 3, 1)", "CHECK constraint failed"},
      {"INSERT INTO rivalry_heat VALUES (1, 2, 1.0, 3, 1)", nullptr},
      {"INSERT INTO rushmore_faces VALUES ('team', 1, 1, 2027, NULL)", "CHECK constraint failed"},
      {"INSERT INTO rushmore_faces VALUES ('national', 0, 1, 2027, 1)", nullptr},
      {"INSERT INTO rushmore_events VALUES (2027, 'team', 1, 1, NULL, NULL)", nullptr},
      {"INSERT INTO season_bests VALUES (2027, 'hr', 1, 1, 20)", nullptr},
      {"INSERT INTO season_bests VALUES (2027, 'hr', 1, 1, 25)", "UNIQUE constraint failed"},
      {"INSERT OR REPLACE INTO season_bests VALUES (2027, 'hr', 1, 1, 25)", nullptr},
      {"INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
       "prestige_before, prestige_after) VALUES (1, 2027, 30, 20, 15, 9, 2, 'regional', 50, 52)",
       nullptr},
      {"INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
       "prestige_before, prestige_after) VALUES (1, 2027, 0, 0, 0, 0, 1, 'none', 50, 50)",
       "UNIQUE constraint failed"},
  });
  // group_concat joins the values of all rows, so "25" shows both that the new value won and that
  // one row remains; had the first row survived beside it, the text would hold 20 as well.
  EXPECT_EQ(db->execAndGet("SELECT group_concat(value) FROM season_bests").getString(), "25");
}

}  // namespace
}  // namespace hm::test
