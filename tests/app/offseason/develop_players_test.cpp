/*
 * Checks the yearly growth of players by running develop_players on a small save and reading back
 * what it wrote. The fixture holds a player for each kind of treatment: a regular, a bench player,
 * one without playing time this year, a new signee, a departed player and one of another program.
 * The step raises ratings in players, adds a development row for each player it grew and leaves
 * growth_factors rows for the user's program alone. Extra box lines or damaged texts have to be
 * stored before the call, since the step reads shares and grades from the save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/offseason/offseason_steps.hpp"
#include "app/season/phase_change.hpp"
#include "engine/development/growth.hpp"
#include "engine/rng.hpp"
#include "tests/app/offseason/offseason_fixture.hpp"

namespace hm::app {
namespace {

struct Develop : test::OffseasonFixture {
  std::int64_t regular = 0, idle = 0, signee = 0, gone = 0, other = 0, bench = 0;

  void SetUp() override {
    OffseasonFixture::SetUp();
    set_phase("development");
    add_coach(1, 60, "head");
    add_coach(1, 60);
    regular = add_player(1, "SS", 500, "Reg");
    idle = add_player(1, "SP", 500, "Idle");
    signee = add_player(1, "C", 500, "New", "Sam", kYear);
    gone = add_player(1, "LF", 500, "Gone", "Sam", kYear - 2, "departed");
    other = add_player(2, "CF", 500, "Other");
    bench = add_player(1, "1B", 500, "Bench");
    const std::int64_t game = add_game(kYear);
    const std::int64_t old_game = add_game(kYear - 1);
    // 95 plate appearances here and 5 for bench make a program total of 100, so the shares are
    // 0.95 and 0.05.
    insert_row("batting_lines", {{"game_id", game}, {"player_id", regular}, {"program_id", std::int64_t{1}}, {"pa", std::int64_t{95}}});
    insert_row("batting_lines", {{"game_id", game}, {"player_id", bench}, {"program_id", std::int64_t{1}}, {"pa", std::int64_t{5}}});
    insert_row("batting_lines", {{"game_id", old_game}, {"player_id", idle}, {"program_id", std::int64_t{1}}, {"pa", std::int64_t{50}}});
    // Last offseason's after text plus this preseason's pick is where he stands now.
    db->exec("INSERT INTO development (player_id, year, ovr_before, ovr_after, ratings_before, ratings_after) "
             "VALUES (" + std::to_string(regular) + ", 2026, 45, 50, '', '50,48,50,50,50,50,50,50')");
    db->exec("INSERT INTO training (player_id, year, rating, gain) VALUES (" + std::to_string(regular) + ", 2027, 'Power', 2)");
    db->exec("INSERT INTO growth_factors VALUES (" + std::to_string(other) + ", 2026, 50, 0, 2, 0.1, 1.0, 0.0)");
  }

  std::string text(const std::string& sql) {
    SQLite::Statement q(*db, sql);
    // A gtest ASSERT cannot stand in a function that returns a value, so a missing row is reported
    // by EXPECT with the query as its message.
    EXPECT_TRUE(q.executeStep()) << sql;
    return q.getColumn(0).getString();
  }
};

TEST_F(Develop, EveryReturningPlayerGrowsOnceAndIsRecorded) {
  develop_players(*db, game_row());
  // The four are regular, idle, other and bench. signee is new this year and gone has departed, so
  // neither grows.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM development WHERE year = 2027"), 4);
  for (std::int64_t left_out : {signee, gone}) {
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM development WHERE player_id = " + std::to_string(left_out)), 0);
    EXPECT_EQ(scalar("SELECT contact FROM players WHERE id = " + std::to_string(left_out)), 500);
  }
  // The list before growth follows from the 2026 after text and this year's pick, 48 + 2 = 50 for
  // power, so the row does not repeat it. idle has no earlier row, so his five pitcher ratings are
  // written out.
  EXPECT_EQ(text("SELECT ratings_before FROM development WHERE year = 2027 AND player_id = " + std::to_string(regular)), "");
  EXPECT_EQ(text("SELECT ratings_before FROM development WHERE player_id = " + std::to_string(idle)), "50,50,50,50,50");

  // The stored after text and overall are the new ratings; nothing went down.
  SQLite::Statement q(*db,
                      "SELECT d.ratings_after, d.ovr_before, d.ovr_after, p.contact, p.power, p.stamina FROM development d "
                      "JOIN players p ON p.id = d.player_id WHERE d.player_id = ?1 AND d.year = 2027");
  q.bind(1, idle);
  ASSERT_TRUE(q.executeStep());
  // Ratings are kept in tenths and written rounded half up: 534 gives 53 and 535 gives 54. A
  // pitcher's text starts with stamina, and the three characters compared are two digits and the
  // comma, so this holds only below 100.
  EXPECT_EQ(q.getColumn(0).getString().substr(0, 3), std::to_string((q.getColumn(5).getInt() + 5) / 10) + ",");
  EXPECT_EQ(q.getColumn(1).getInt(), 50);
  EXPECT_GE(q.getColumn(2).getInt(), 50);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE contact < 500 OR stamina < 500"), 0);
}

TEST_F(Develop, GrowthFactorsHoldOnlyTheUsersPlayersOfThisRun) {
  develop_players(*db, game_row());
  // The three rows are regular, idle and bench. The 2026 row the fixture stored for other has to
  // be gone, so a run replaces the old rows instead of adding to them.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM growth_factors"), 3);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM growth_factors WHERE player_id = " + std::to_string(other)), 0);
  SQLite::Statement q(*db, "SELECT staff, budget, facility, share, roll FROM growth_factors WHERE player_id = ?1");
  q.bind(1, regular);
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getInt(), 30);  // (60 + 60) / 4
  EXPECT_EQ(q.getColumn(1).getInt64(), 0);
  EXPECT_EQ(q.getColumn(2).getInt(), 0);
  EXPECT_DOUBLE_EQ(q.getColumn(3).getDouble(), 0.95);
  EXPECT_GE(q.getColumn(4).getDouble(), 0.5);
  // Last season's lines do not count.
  EXPECT_EQ(text("SELECT share FROM growth_factors WHERE player_id = " + std::to_string(idle)), "0.0");
}

// The shares as the box lines give them, summed line by line.
std::map<std::int64_t, double> shares_from_lines(SQLite::Database& db, std::int64_t year) {
  // Each fraction is a player's sum over his program's total, so the totals must be complete
  // before the first division, hence the two passes. Batting goes by plate appearances and
  // pitching by outs, and a player's fractions add up, so a share can exceed 1. The max keeps a
  // program with nothing but empty lines from dividing by zero.
  std::map<std::int64_t, double> share;
  for (const char* sql :
       {"SELECT x.player_id, x.program_id, SUM(x.pa) FROM batting_lines x JOIN games g ON g.id = x.game_id\n"
        "WHERE g.year = ?1 GROUP BY x.player_id, x.program_id",
        "SELECT x.player_id, x.program_id, SUM(x.outs) FROM pitching_lines x JOIN games g ON g.id = x.game_id\n"
        "WHERE g.year = ?1 GROUP BY x.player_id, x.program_id"}) {
    std::vector<std::array<std::int64_t, 3>> lines;
    std::map<std::int64_t, std::int64_t> totals;
    SQLite::Statement q(db, sql);
    q.bind(1, year);
    while (q.executeStep()) {
      lines.push_back({q.getColumn(0).getInt64(), q.getColumn(1).getInt64(), q.getColumn(2).getInt64()});
      totals[lines.back()[1]] += lines.back()[2];
    }
    for (const auto& [player, program, sum] : lines) {
      share[player] += static_cast<double>(sum) / static_cast<double>(std::max<std::int64_t>(totals[program], 1));
    }
  }
  return share;
}

TEST_F(Develop, PlayingTimeSharesAreThoseOfTheYearsBoxLines) {
  // Batting only, pitching only, both, lines for another program in the year, thirds that
  // round, and a player whose lines are all empty.
  const std::int64_t two_way = add_player(1, "RP", 500, "Two");
  const std::int64_t moved = add_player(1, "2B", 500, "Moved");
  const std::int64_t empty = add_player(1, "3B", 500, "Empty");
  for (int g = 0; g < 3; ++g) {
    const std::int64_t game = add_game(kYear, 1, 2);
    const auto bat = [&](std::int64_t player, std::int64_t program, std::int64_t pa) {
      insert_row("batting_lines", {{"game_id", game}, {"player_id", player}, {"program_id", program}, {"pa", pa}});
    };
    const auto pitch = [&](std::int64_t player, std::int64_t program, std::int64_t outs, std::int64_t seq) {
      insert_row("pitching_lines",
                 {{"game_id", game}, {"player_id", player}, {"program_id", program}, {"outs", outs}, {"seq", seq}});
    };
    bat(two_way, 1, 1 + g);
    // Over the three games he gets 4 of program 2's 13 plate appearances, 8 of program 1's 114 and
    // all 3 of program 2's outs, so his share is 4/13 + 8/114 + 3/3.
    bat(moved, g == 0 ? 2 : 1, 4);
    bat(empty, 1, 0);
    bat(other, 2, 3);
    pitch(idle, 1, 17 + g, 0);
    pitch(two_way, 1, 10, 1);
    pitch(moved, 2, g, 0);
  }
  develop_players(*db, game_row());

  const std::map<std::int64_t, double> want = shares_from_lines(*db, kYear);
  SQLite::Statement q(*db, "SELECT player_id, share FROM growth_factors ORDER BY player_id");
  int compared = 0;
  while (q.executeStep()) {
    const auto it = want.find(q.getColumn(0).getInt64());
    const double expected = it == want.end() ? 0.0 : it->second;
    // The doubles are compared exactly, so both sides have to add the fractions in an order that
    // rounds alike; with three terms another order can change the last bit.
    EXPECT_EQ(q.getColumn(1).getDouble(), expected) << "player " << q.getColumn(0).getInt64();
    ++compared;
  }
  // These are regular, idle, bench and the three players added here. Without the count, the loop
  // would also pass on an empty table.
  EXPECT_EQ(compared, 6);
  EXPECT_GT(want.at(idle), 0.0);  // outs alone count
}

TEST_F(Develop, GrowthIsSeededByYearAndPlayer) {
  // The other program has no coach: multiplier 1.0, and no playing time: 0.9.
  engine::Ratings tenths;
  for (int i = 0; i < 8; ++i) tenths.push_back(500);
  // The player's id is mixed into the year's hash, so his growth does not depend on who else is
  // grown or in which order. Any change to the seed, the tag or the mixing gives other ratings.
  engine::Rng rng(engine::splitmix64(engine::seed_hash(7, engine::tags::development, kYear) ^ static_cast<std::uint64_t>(other)));
  engine::develop_player(tenths, engine::Position::CF, engine::Grade::BPlus, 0.9, engine::kGrowthTuning, rng);

  develop_players(*db, game_row());
  SQLite::Statement q(*db, "SELECT contact, power, eye, speed, c_glove, if_glove, of_glove, arm FROM players WHERE id = ?1");
  q.bind(1, other);
  ASSERT_TRUE(q.executeStep());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(q.getColumn(i).getInt(), tenths[static_cast<std::size_t>(i)]) << i;
}

TEST_F(Develop, EnteringDevelopmentGrowsThePlayersAndResetsRecruiting) {
  set_phase("class_rankings");
  db->exec("UPDATE game SET recruiting_week = 5, signing_wave = 2");
  advance_phase(*db);
  // Nothing here calls develop_players, so the four rows show that entering the phase ran the
  // growth.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM development WHERE year = 2027"), 4);
  EXPECT_EQ(scalar("SELECT recruiting_week + signing_wave FROM game"), 0);
}

TEST_F(Develop, DamagedTextsEndTheStep) {
  db->exec("UPDATE players SET potential = 'Z' WHERE id = " + std::to_string(bench));
  // The exception is caught by hand because its text matters as well as its type. FAIL returns
  // from the test without throwing, so the handler does not see it.
  try {
    develop_players(*db, game_row());
    FAIL() << "developed a player without a grade";
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: unknown grade: Z");
  }
}

}  // namespace
}  // namespace hm::app
