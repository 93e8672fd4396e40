// The data steps of the migrations, each on a save built just before it and upgraded to
// the current version.
#include <cstdint>
#include <string>

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "app/db/migrations.hpp"
#include "app/db/save_db.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

// The rows of a query, one "a|b|c" text per row, joined with ";".
std::string rows(SQLite::Database& db, const std::string& sql) {
  // NULL is spelled out, so it can be told from an empty text, and a query without rows gives "".
  // The result follows the row order of the query, so a comparison of several rows needs an ORDER
  // BY.
  SQLite::Statement q(db, sql);
  std::string out;
  while (q.executeStep()) {
    if (!out.empty()) out += ";";
    for (int i = 0; i < q.getColumnCount(); ++i) {
      if (i > 0) out += "|";
      out += q.getColumn(i).isNull() ? "NULL" : q.getColumn(i).getString();
    }
  }
  return out;
}

bool has_column(SQLite::Database& db, const std::string& table, const std::string& column) {
  SQLite::Statement q(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
  q.bind(1, table);
  q.bind(2, column);
  return q.executeStep();
}

// from must be the version the save was built at. The steps run through to the current version, so
// the tests see their rows after the later steps as well. The literal 44 has to move with
// kSchemaVersion. A failed ASSERT leaves this helper only; the calling test goes on.
void upgrade(SQLite::Database& db, std::int64_t from) {
  app::run_migrations(db, from, app::kSchemaVersion);
  ASSERT_EQ(app::read_user_version(db), 44);
}

// Ids run from 1 to count. The players all start as shortstops of program 1 without any recruiting
// rank, and tests that need something else update the rows afterwards. Program 1 comes from
// insert_minimal_world, which therefore runs first.
void insert_players(SQLite::Database& db, int count) {
  for (int id = 1; id <= count; ++id)
    db.exec("INSERT INTO players (id, program_id, status, first_name, last_name, position, bats, "
            "throws, hs_class, hometown, home_state, home_lat, home_lon) VALUES (" +
            std::to_string(id) + ", 1, 'rostered', 'P', 'Q', 'SS', 'R', 'R', 2025, 'T', 'IA', "
            "1.0, 2.0)");
}

// The conference must already exist: 1 comes with the minimal world, any other is inserted by the
// test beforehand.
void insert_second_program(SQLite::Database& db, int conference_id) {
  db.exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, "
          "prestige, roster_limit) VALUES (2, " + std::to_string(conference_id) +
          ", 'Two U', 'Cats', 'Waco', 'TX', 31.5, -97.1, 40, 34)");
}

TEST(MigrationSteps, M13AgesFacilitiesAndRebuildsLineupCardsWithTheSetupKind) {
  auto db = memory_save_at_version(12);
  insert_minimal_world(*db, 2030);
  insert_second_program(*db, 1);
  insert_players(*db, 1);
  // These rows name no columns, so they fit the three-column table of version 12 and must go in
  // before the upgrade adds opened_year. For program 1's stadium the year is 2030 - ((7 + 115) mod
  // 18) = 2030 - 14 = 2016; for program 2's weight room it is 2030 - ((14 + 119) mod 18) = 2030 -
  // 7 = 2023.
  db->exec("INSERT INTO facilities VALUES (1, 'stadium', 2), (2, 'weight_room', 1), "
           "(1, 'clubhouse', 3)");
  db->exec("INSERT INTO lineup_cards VALUES (1, 'order', 1, 1, 'SS'), "
           "(1, 'rotation', 1, 1, NULL), (1, 'closer', 1, 1, NULL)");
  // tryExec returns the SQLite result code instead of throwing. The refusal before the upgrade
  // gives the same insert below its meaning: it succeeds there because the constraint changed. The
  // message belongs to the latest call on the connection, so it is read before anything else runs.
  EXPECT_NE(db->tryExec("INSERT INTO lineup_cards VALUES (1, 'setup', 1, 1, NULL)"), 0);
  EXPECT_NE(std::string(db->getErrorMsg()).find("CHECK constraint failed"), std::string::npos);
  upgrade(*db, 12);

  // 2030 - ((program * 7 + code point of the kind's first letter) mod 18).
  EXPECT_EQ(rows(*db, "SELECT program_id, kind, level, opened_year FROM facilities "
                      "ORDER BY program_id, kind"),
            "1|clubhouse|3|2014;1|stadium|2|2016;2|weight_room|1|2023");
  // SQLite cannot alter a CHECK in place, so the table is built anew and the old cards have to be
  // copied over, with their NULL positions intact.
  EXPECT_EQ(rows(*db, "SELECT program_id, kind, slot, player_id, position FROM lineup_cards "
                      "ORDER BY kind"),
            "1|closer|1|1|NULL;1|order|1|1|SS;1|rotation|1|1|NULL");
  EXPECT_EQ(db->tryExec("INSERT INTO lineup_cards VALUES (1, 'setup', 1, 1, NULL)"), 0);
  // The interim table of the rebuild must not stay behind in the save.
  EXPECT_FALSE(db->tableExists("lineup_cards_new"));
}

TEST(MigrationSteps, M14RollsSurvivingBoxLinesOfClosedSeasonsIntoFielding) {
  auto db = memory_save_at_version(13);
  insert_minimal_world(*db, 2029);
  insert_second_program(*db, 1);
  insert_players(*db, 3);
  db->exec("INSERT INTO games (id, year, day, stage, home_id, away_id) VALUES "
           "(1, 2028, 0, 'regular', 1, 2), (2, 2028, 1, 'regular', 2, 1), "
           "(3, 2029, 0, 'regular', 1, 2)");
  // Only 2028 is closed: it has season totals (of any player).
  db->exec("INSERT INTO player_seasons (player_id, year, program_id) VALUES (1, 2028, 1)");
  // Everything but the plate appearances is 0, so the rollup can be read from two figures: the
  // number of lines becomes g and the sum of pa becomes pa.
  const auto line = [&](int game, int player, int program, const char* pos, int pa) {
    db->exec("INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, pa, ab, "
             "r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf) VALUES (" +
             std::to_string(game) + ", " + std::to_string(player) + ", " +
             std::to_string(program) + ", 1, '" + pos + "', " + std::to_string(pa) +
             ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
  };
  // Player 1's two lines at SS merge into g 2, pa 4 + 5 = 9. Player 3's lines at LF and CF stay
  // two rows of one game each. He has no season totals of his own, but player 1's totals close
  // 2028 for him too.
  line(1, 1, 1, "SS", 4);
  line(2, 1, 1, "SS", 5);
  line(3, 1, 1, "SS", 3);  // an open season
  line(1, 2, 1, "", 1);    // no position: never a fielding row
  line(1, 3, 2, "LF", 3);
  line(2, 3, 2, "CF", 2);
  upgrade(*db, 13);

  EXPECT_EQ(rows(*db, "SELECT player_id, year, program_id, position, g, pa, outs, po, a, e, "
                      "oaa, fld, rng, arm, frm FROM player_fielding ORDER BY player_id, position"),
            "1|2028|1|SS|2|9|0|0|0|0|0|0|0|0|0;3|2028|2|CF|1|2|0|0|0|0|0|0|0|0|0;"
            "3|2028|2|LF|1|3|0|0|0|0|0|0|0|0|0");
  // DISTINCT folds equal rows together, so a single row in the result proves that all the old
  // lines took the same defaults: 0 for the figures and NULL for entered.
  EXPECT_EQ(rows(*db, "SELECT DISTINCT fo, po, a, e, oaa, fld, rng, arm, frm, entered "
                      "FROM batting_lines"),
            "0|0|0|0|0|0|0|0|0|NULL");
}

// The game is from 2028 and the save stands in 2029, yet the season does not count as closed: that
// depends on rows in player_seasons, and there are none, not on the calendar.
TEST(MigrationSteps, M14WithoutClosedSeasonsAddsNoFieldingRows) {
  auto db = memory_save_at_version(13);
  insert_minimal_world(*db, 2029);
  insert_players(*db, 1);
  db->exec("INSERT INTO games (id, year, day, stage, home_id, away_id) VALUES "
           "(1, 2028, 0, 'regular', 1, 1)");
  db->exec("INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, pa, ab, "
           "r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf) VALUES "
           "(1, 1, 1, 1, 'SS', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
  upgrade(*db, 13);
  EXPECT_EQ(rows(*db, "SELECT COUNT(*) FROM player_fielding"), "0");
}

TEST(MigrationSteps, M17RecoversHitBattersOnlyForPitchersWithSurvivingLines) {
  auto db = memory_save_at_version(16);
  insert_minimal_world(*db, 2029);
  insert_second_program(*db, 1);
  insert_players(*db, 3);  // 1 and 2 pitch; 3 is a hitter
  db->exec("INSERT INTO games (id, year, day, stage, home_id, away_id) VALUES "
           "(1, 2028, 0, 'regular', 1, 2), (2, 2028, 1, 'regular', 2, 1), "
           "(3, 2027, 0, 'regular', 1, 2)");
  // Only the hit batters vary; each line records three outs, so a line by itself marks its player
  // as a pitcher.
  const auto line = [&](int game, int player, int program, int hbp) {
    db->exec("INSERT INTO pitching_lines (game_id, player_id, program_id, seq, outs, bf, "
             "pitches, h, r, er, bb, so, hbp, hr) VALUES (" + std::to_string(game) + ", " +
             std::to_string(player) + ", " + std::to_string(program) + ", 1, 3, 4, 15, 0, 0, 0, "
             "0, 1, " + std::to_string(hbp) + ", 0)");
  };
  line(1, 1, 1, 1);
  line(2, 1, 1, 2);
  line(3, 1, 1, 5);  // another season
  line(1, 3, 1, 4);  // recorded no outs in his season totals
  // One row for each way the sum can turn out. Player 1 at program 1 gets 1 + 2 = 3, without the 5
  // of 2027. His row at program 2 and player 2's row have no lines to add and get 0. Player 3 also
  // gets 0 in spite of his line with 4, because his p_outs is 0.
  db->exec("INSERT INTO player_seasons (player_id, year, program_id, p_outs) VALUES "
           "(1, 2028, 1, 30), (1, 2028, 2, 3), (2, 2028, 1, 20), (3, 2028, 1, 0)");
  upgrade(*db, 16);
  EXPECT_EQ(rows(*db, "SELECT player_id, program_id, p_hbp, p_def, war FROM player_seasons "
                      "ORDER BY player_id, program_id"),
            "1|1|3|0|NULL;1|2|0|0|NULL;2|1|0|0|NULL;3|1|0|0|NULL");
}

TEST(MigrationSteps, M24NamesTheUniverseAndFreezesEachSeasonsConference) {
  auto db = memory_save_at_version(23);
  insert_minimal_world(*db, 2029);
  db->exec("INSERT INTO conferences (id, name, abbrev) VALUES (2, 'West', 'W')");
  // Program 2 sits in another conference than program 1, so a step that gave the seasons one
  // common conference would show.
  insert_second_program(*db, 2);
  db->exec("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
           "prestige_before, prestige_after) VALUES "
           "(1, 2027, 30, 20, 10, 5, 1, 'none', 50, 51), "
           "(2, 2027, 20, 30, 5, 10, 4, 'none', 40, 39), "
           "(2, 2028, 25, 25, 8, 7, 2, 'none', 39, 40)");
  upgrade(*db, 23);
  // The save stands in 2029, so the 2027 in the universe's name is fixed text and not taken from
  // the game's year.
  EXPECT_EQ(rows(*db, "SELECT universe, rules, naming FROM game"), "Real World 2027|NULL|NULL");
  EXPECT_EQ(rows(*db, "SELECT program_id, year, conference_id FROM seasons "
                      "ORDER BY program_id, year"),
            "1|2027|1;2|2027|2;2|2028|2");
}

TEST(MigrationSteps, M26ReleasesHeldBoosterMoneyIntoProjectsAndReserves) {
  auto db = memory_save_at_version(25);
  insert_minimal_world(*db, 2029);
  insert_second_program(*db, 1);
  // Program 1 ends with projects 100 + 50 = 150 and reserves 1000 + 30 + 20 = 1050. Program 2 has
  // nothing held and no row in restricted_funds. An SQL sum over no rows is NULL, so its unchanged
  // 500 also shows that such a NULL does not wipe out the reserves.
  db->exec("UPDATE programs SET reserves = CASE id WHEN 1 THEN 1000 ELSE 500 END");
  db->exec("INSERT INTO budgets (program_id, year, conference, tickets, postseason, boosters, "
           "donors, camps, university, salaries, scholarships, upkeep, travel, restricted, "
           "projects) VALUES (1, 2028, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 50, 100), "
           "(2, 2028, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 70)");
  db->exec("INSERT INTO restricted_funds VALUES (1, 'stadium', 30), (1, 'hitting', 20)");
  upgrade(*db, 25);
  EXPECT_EQ(rows(*db, "SELECT program_id, projects FROM budgets ORDER BY program_id"),
            "1|150;2|70");
  EXPECT_EQ(rows(*db, "SELECT id, reserves FROM programs ORDER BY id"), "1|1050;2|500");
  EXPECT_FALSE(db->tableExists("restricted_funds"));
  EXPECT_FALSE(has_column(*db, "budgets", "restricted"));
  // The columns read here get 0 in the old budgets; one distinct row covers both programs.
  EXPECT_EQ(rows(*db, "SELECT DISTINCT home_games, demand, fans, ticket_price, exit_fee "
                      "FROM budgets"),
            "0|0|0|0|0");
}

TEST(MigrationSteps, M35FreezesTheRecruitPositionOfRankedPlayersOnly) {
  auto db = memory_save_at_version(34);
  insert_minimal_world(*db, 2029);
  insert_players(*db, 3);
  db->exec("UPDATE players SET position_rank = 5, national_rank = 40 WHERE id = 1");
  // This player has a national rank but no position rank, and his recruit position stays NULL:
  // position_rank decides, not national_rank.
  db->exec("UPDATE players SET position = 'SP', national_rank = 12 WHERE id = 2");
  upgrade(*db, 34);
  EXPECT_EQ(rows(*db, "SELECT id, recruit_position FROM players ORDER BY id"),
            "1|SS;2|NULL;3|NULL");
}

TEST(MigrationSteps, M40CountsEveryExistingCoachAsAnOriginalOfTheCurrentYear) {
  auto db = memory_save_at_version(39);
  insert_minimal_world(*db, 2031);
  // A head coach with a program and an assistant without one, to show that neither role nor job
  // matters to the step.
  db->exec("INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) "
           "VALUES (1, 1, 'A', 'B', 'head', 50), (2, NULL, 'C', 'D', 'assistant', 40)");
  upgrade(*db, 39);
  // Inserted after the upgrade, so this coach gets the column defaults, 0 and NULL, and not the
  // values the step gave to those already there.
  db->exec("INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) "
           "VALUES (3, 1, 'E', 'F', 'assistant', 45)");
  EXPECT_EQ(rows(*db, "SELECT id, original, debut FROM coaches ORDER BY id"),
            "1|1|2031;2|1|2031;3|0|NULL");
}

// The whole road of an early save: a file at version 7 opened by the game.
TEST(MigrationSteps, SaveAtVersionSevenOpensAtTheCurrentVersionWithItsDataCarriedForward) {
  TempDir dir;
  const auto file = dir.path() / "early.sqlite";
  {
    // The inner block destroys this connection before the game opens the same file. The directory
    // is declared outside and first, so it outlives both connections.
    auto db = save_at_version(file, 7);
    insert_minimal_world(*db, 2029);
    insert_players(*db, 1);
    db->exec("INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting, "
             "scouting, development) VALUES (1, 1, 'A', 'B', 'head', 50, 61, 62)");
    db->exec("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
             "prestige_before, prestige_after) VALUES (1, 2028, 30, 20, 10, 5, 1, 'cws', 50, 55)");
    db->exec("INSERT INTO development (player_id, year, ovr_before, ovr_after) "
             "VALUES (1, 2028, 45, 48)");
  }
  // No call to upgrade here: opening the file has to bring it to the current version by itself.
  auto db = app::open_save_db(file);
  EXPECT_EQ(app::read_user_version(*db), 44);
  EXPECT_EQ(rows(*db, "SELECT name, year, universe FROM game"), "Fixture|2029|Real World 2027");
  EXPECT_EQ(rows(*db, "SELECT scouting, development, original, debut FROM coaches"),
            "61|62|1|2029");
  EXPECT_EQ(rows(*db, "SELECT finish, conference_id FROM seasons"), "cws|1");
  // The old row has no ratings to carry forward, so both columns hold an empty JSON object instead
  // of NULL.
  EXPECT_EQ(rows(*db, "SELECT ovr_after, ratings_before, ratings_after FROM development"),
            "48|{}|{}");
  EXPECT_EQ(rows(*db, "SELECT recruit_position FROM players"), "NULL");
}

}  // namespace
}  // namespace hm::test
