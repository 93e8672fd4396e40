// Brackets, games, box lines, the live game, lineups and cached season views.
#include <gtest/gtest.h>

#include "app/db/save_db.hpp"
#include "tests/app/db/schema_check.hpp"

namespace hm::test {
namespace {

// Every table at the current version, in column order, as documented.
const ExpectedTable kSeasonTables[] = {
    {"brackets", "strict", {
        "id INTEGER pk1",
        "year INTEGER nn",
        "stage TEXT nn",
        "number INTEGER nn",
        "format TEXT nn",
        "first_day INTEGER nn",
        "champion_id INTEGER",
    }},
    {"bracket_teams", "strict without_rowid", {
        "bracket_id INTEGER nn pk1",
        "seed INTEGER nn pk2",
        "program_id INTEGER nn",
    }},
    {"games", "strict", {
        "id INTEGER pk1",
        "year INTEGER nn",
        "day INTEGER nn",
        "stage TEXT nn",
        "bracket_id INTEGER",
        "slot INTEGER nn =0",
        "conference INTEGER nn =0",
        "home_id INTEGER nn",
        "away_id INTEGER nn",
        "home_runs INTEGER",
        "away_runs INTEGER",
        "home_hits INTEGER",
        "away_hits INTEGER",
        "home_errors INTEGER",
        "away_errors INTEGER",
        "linescore TEXT",
        "plays TEXT",
        "managed INTEGER nn =0",
    }},
    {"batting_lines", "strict without_rowid", {
        "game_id INTEGER nn pk1",
        "player_id INTEGER nn pk2",
        "program_id INTEGER nn",
        "slot INTEGER nn",
        "position TEXT nn",
        "pa INTEGER nn",
        "ab INTEGER nn",
        "r INTEGER nn",
        "h INTEGER nn",
        "doubles INTEGER nn",
        "triples INTEGER nn",
        "hr INTEGER nn",
        "rbi INTEGER nn",
        "bb INTEGER nn",
        "so INTEGER nn",
        "hbp INTEGER nn",
        "sb INTEGER nn",
        "cs INTEGER nn",
        "sf INTEGER nn",
        "entered TEXT",
        "fo INTEGER nn =0",
        "po INTEGER nn =0",
        "a INTEGER nn =0",
        "e INTEGER nn =0",
        "oaa INTEGER nn =0",
        "fld INTEGER nn =0",
        "rng INTEGER nn =0",
        "arm INTEGER nn =0",
        "frm INTEGER nn =0",
    }},
    {"pitching_lines", "strict without_rowid", {
        "game_id INTEGER nn pk1",
        "player_id INTEGER nn pk2",
        "program_id INTEGER nn",
        "seq INTEGER nn",
        "outs INTEGER nn",
        "bf INTEGER nn",
        "pitches INTEGER nn",
        "h INTEGER nn",
        "r INTEGER nn",
        "er INTEGER nn",
        "bb INTEGER nn",
        "so INTEGER nn",
        "hbp INTEGER nn",
        "hr INTEGER nn",
        "decision TEXT",
        "def INTEGER nn =0",
    }},
    {"live_games", "strict", {
        "game_id INTEGER pk1",
        "user_side INTEGER nn",
        "sides TEXT nn",
        "actions TEXT nn",
    }},
    {"lineup_cards", "strict without_rowid", {
        "program_id INTEGER nn pk1",
        "kind TEXT nn pk2",
        "slot INTEGER nn pk3",
        "player_id INTEGER nn",
        "position TEXT",
    }},
    {"depth_charts", "strict without_rowid", {
        "program_id INTEGER nn pk1",
        "position TEXT nn pk2",
        "player_id INTEGER",
        "rest_below INTEGER nn",
    }},
    {"standings_odds", "strict without_rowid", {
        "year INTEGER nn pk1",
        "played INTEGER nn pk2",
        "program_id INTEGER nn pk3",
        "conf_title REAL nn",
        "field REAL nn",
        "cws REAL nn",
    }},
    {"preseason_rankings", "strict without_rowid", {
        "year INTEGER nn pk1",
        "program_id INTEGER nn pk2",
        "rank INTEGER nn",
        "power INTEGER nn",
        "lineup INTEGER nn",
        "defense INTEGER nn",
        "rotation INTEGER nn",
        "bullpen INTEGER nn",
    }},
};

// Index name, table, then the columns joined by commas in key order. The order matters: SQLite
// searches an index by its leading columns, so games_day on year and day also serves a search by
// year alone but is of little use to one by day alone. A program can stand on either side of a
// game, so finding its games takes both games_home and games_away.
const ExpectedIndex kSeasonIndexes[] = {
    {"brackets_year", "brackets", "year,stage", false},
    {"games_day", "games", "year,day", false},
    {"games_home", "games", "home_id,year", false},
    {"games_away", "games", "away_id,year", false},
    {"games_bracket", "games", "bracket_id", false},
    {"batting_lines_player", "batting_lines", "player_id", false},
    {"pitching_lines_player", "pitching_lines", "player_id", false},
};

// Compares the tables and indexes of a fresh in-memory save made by open_save_db, so the schema
// checked is the one the application builds and not a copy kept for tests. A column that is added,
// retyped or moved in the schema has to be changed in kSeasonTables as well.
TEST(SchemaSeason, TablesMatchTheirDocumentedColumns) {
  auto db = app::open_save_db(":memory:");
  // A column entry holds its name and type, then nn for NOT NULL, pk with its place in the primary
  // key, and = with the default. So batting_lines is keyed by game_id first and player_id second.
  for (const auto& t : kSeasonTables) expect_table(*db, t);
  for (const auto& ix : kSeasonIndexes) expect_index(*db, ix);
}

// Player 1's line in game 1. It leaves out entered and the columns from fo to frm, so it is
// accepted just because the first may be NULL and the others default to 0. A new NOT NULL column
// without a default would make this insert fail.
constexpr const char* kBattingLine =
    "INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, pa, ab, r, h, "
    "doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf) "
    "VALUES (1, 1, 1, 1, 'SS', 4, 4, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)";
// Player 2's line in the same game: 27 outs and 3 hits account for the 30 batters faced. The def
// column is left to its default of 0.
constexpr const char* kPitchingLine =
    "INSERT INTO pitching_lines (game_id, player_id, program_id, seq, outs, bf, pitches, h, r, "
    "er, bb, so, hbp, hr, decision) VALUES (1, 2, 1, 1, 27, 30, 100, 3, 0, 0, 0, 9, 0, 0, 'W')";

// The cases share one database and build on each other, so their order is part of the test. Each
// pairs a statement with the error it must raise, or with nullptr where it must succeed.
TEST(SchemaSeason, ConstraintsRefuseWhatTheColumnsForbid) {
  auto db = app::open_save_db(":memory:");
  // Game 1, which the box lines and the live game refer to, has to come from these rows: the one
  // games insert among the cases below is refused.
  insert_sample_rows(*db);
  // Each line is inserted twice: the first stays in the table, so the second collides on game_id
  // and player_id. The decision updates need that stored pitching line, as a CHECK is tested per
  // row and an UPDATE that meets no row would pass. Limits are tried on both sides: user_side 2 is
  // refused and 1 taken, rest_below 101 is refused while 100 and 0 are taken.
  expect_cases(*db, {
      {"INSERT INTO brackets (year, stage, number, format, first_day) "
       "VALUES (2027, 'semis', 1, 'single', 70)", "CHECK constraint failed"},
      {"INSERT INTO brackets (year, stage, number, format, first_day) "
       "VALUES (2027, 'regional', 1, 'round_robin', 70)", "CHECK constraint failed"},
      {"INSERT INTO games (year, day, stage, home_id, away_id) VALUES (2027, 1, 'playoff', 1, 2)",
       "CHECK constraint failed"},
      {kBattingLine, nullptr},
      {kBattingLine, "UNIQUE constraint failed"},
      {kPitchingLine, nullptr},
      {kPitchingLine, "UNIQUE constraint failed"},
      {"UPDATE pitching_lines SET decision = 'H'", "CHECK constraint failed"},
      {"UPDATE pitching_lines SET decision = NULL", nullptr},
      {"INSERT INTO live_games (game_id, user_side, sides, actions) VALUES (1, 2, '[]', '[]')",
       "CHECK constraint failed"},
      {"INSERT INTO live_games (game_id, user_side, sides, actions) VALUES (1, 1, '[]', '[]')",
       nullptr},
      {"INSERT INTO lineup_cards VALUES (1, 'bench', 1, 1, NULL)", "CHECK constraint failed"},
      {"INSERT INTO lineup_cards VALUES (1, 'setup', 1, 1, NULL)", nullptr},
      {"INSERT INTO depth_charts VALUES (1, 'SS', 1, 101)", "CHECK constraint failed"},
      {"INSERT INTO depth_charts VALUES (1, 'SP', 1, 50)", "CHECK constraint failed"},
      {"INSERT INTO depth_charts VALUES (1, 'SS', NULL, 0)", nullptr},
      {"INSERT INTO depth_charts VALUES (1, 'C', 1, 100)", nullptr},
      // Box lines and the live game go first; the game is still referenced.
      {"DELETE FROM games WHERE id = 1", "FOREIGN KEY constraint failed"},
      {"DELETE FROM batting_lines; DELETE FROM pitching_lines; DELETE FROM live_games; "
       "DELETE FROM games WHERE id = 1", nullptr},
  });
}

}  // namespace
}  // namespace hm::test
