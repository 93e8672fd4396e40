/*
 * Drives the commands that show the position board, relist a player and release one, and checks
 * their answers together with the rows they leave behind. The fixture puts a hitter, a pitcher and
 * an incoming signee on the user's roster; small helpers turn a command into a short text, so a
 * success and a refusal can be compared the same way. Several tests refuse one condition after
 * another on the same player, so the order of their statements is part of what they check.
 */
#include <gtest/gtest.h>

#include "tests/app/offseason/offseason_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct Positions : test::OffseasonFixture {
  std::int64_t ss = 0, sp = 0, signee = 0;

  // The order matters: the three players get ids 1, 2 and 3, and some tests write those numbers
  // into their SQL and expected JSON.
  void SetUp() override {
    OffseasonFixture::SetUp();
    ss = add_player(1, "SS", 600, "Short");
    sp = add_player(1, "SP", 550, "Start");
    signee = add_player(1, "C", 700, "New", "Sam", kYear);
  }

  std::string relist(std::int64_t player, const std::string& position) {
    test::Answer a = run("relist_player", R"({"playerId":)" + std::to_string(player) + R"(,"position":")" + position + "\"}");
    return a.ok ? "ok" : a.text;
  }

  // Asks for a fresh board on each call, so it shows changes made since the last one. A missing
  // player fails the test and gives an empty object.
  json::object row_of(std::int64_t player) {
    const json::value board = ok("position_board");
    for (const json::value& r : board.as_array()) {
      if (r.at("id") == player) return r.as_object();
    }
    ADD_FAILURE() << "no row for " << player;
    return {};
  }
};

TEST_F(Positions, TheBoardListsReturningPlayersWithEveryOverallOfTheirGroup) {
  const json::array board = ok("position_board").as_array();
  ASSERT_EQ(board.size(), 2u);  // the signee is not on it
  // The overall of 600 reads as 60 at each of a hitter's nine positions; a pitcher has only two
  // entries.
  EXPECT_EQ(json::serialize(board[0]),
            R"({"id":1,"name":"Sam Short","class":"SO","potential":"B+","listed":"SS","original":"SS",)"
            R"("ovr_at":[60,60,60,60,60,60,60,60,60],"trained":false})");
  EXPECT_EQ(board[1].at("ovr_at").as_array().size(), 2u);
  db->exec("INSERT INTO training VALUES (2, 2027, 'IQ', 1)");
  EXPECT_EQ(row_of(sp).at("trained"), true);
}

TEST_F(Positions, TheFirstPositionOfThePreseasonIsRemembered) {
  EXPECT_EQ(relist(ss, "2B"), "ok");
  EXPECT_EQ(row_of(ss).at("original"), "SS");
  EXPECT_EQ(row_of(ss).at("listed"), "2B");
  EXPECT_EQ(relist(ss, "3B"), "ok");
  // Moving SS to 2B to 3B keeps one row that still says SS, and going back to SS removes it.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM position_changes WHERE from_position = 'SS'"), 1);
  EXPECT_EQ(relist(ss, "SS"), "ok");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM position_changes"), 0);
  EXPECT_EQ(row_of(ss).at("original"), "SS");
  EXPECT_EQ(relist(sp, "RP"), "ok");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE position = 'RP'"), 1);
  // Relisting a player where he already is writes nothing.
  EXPECT_EQ(relist(sp, "RP"), "ok");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM position_changes"), 1);
}

TEST_F(Positions, RefusalsInTheirOrder) {
  // Position names are matched with their case, so the lower-case form is unknown.
  EXPECT_EQ(relist(ss, "ss"), "no such position");
  EXPECT_EQ(relist(ss, "P"), "no such position");
  EXPECT_EQ(relist(sp, "LF"), "pitchers move between SP and RP");
  EXPECT_EQ(relist(ss, "RP"), "hitters can't move to the mound");
  EXPECT_EQ(relist(signee, "1B"), "signees arrive next season");
  EXPECT_EQ(relist(999, "1B"), "that player isn't on your roster");
  db->exec("INSERT INTO training VALUES (1, 2027, 'Eye', 1)");
  // He is already at SS, yet the refusal comes: training is checked before the case where nothing
  // would change.
  EXPECT_EQ(relist(ss, "SS"), "he's already been trained at his position this preseason");
  db->exec("UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(relist(ss, "2B"), "choose a program first");
  EXPECT_EQ(refused("position_board"), "choose a program first");
  set_phase("regular_season");
  // With no program chosen and the wrong phase, the phase is reported; the next line shows that an
  // unknown position comes before even that.
  EXPECT_EQ(relist(ss, "2B"), "positions change in the preseason");
  EXPECT_EQ(relist(ss, "XX"), "no such position");
}

TEST_F(Positions, APositionAndItsChangeRowAreWrittenTogether) {
  // The trigger makes the update of players fail, so a change row written before it has to be
  // rolled back with it.
  db->exec("CREATE TRIGGER refuse BEFORE UPDATE OF position ON players BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_EQ(relist(ss, "2B").rfind("database error: ", 0), 0u);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM position_changes"), 0);
}

TEST_F(Positions, ReleasingOnlyInRosterTurnoverAndOnlyYourOwn) {
  const std::int64_t rival = add_player(2, "CF", 500);
  const auto release = [&](std::int64_t player) {
    test::Answer a = run("release_player", R"({"playerId":)" + std::to_string(player) + "}");
    return a.ok ? a.text : "refused: " + a.text;
  };
  EXPECT_EQ(release(ss), "refused: players can only be released during roster turnover");
  set_phase("roster_attrition");
  EXPECT_EQ(release(ss), "null");
  EXPECT_EQ(release(ss), "refused: that player isn't on your roster");
  // A released player keeps his program_id, so the second refusal above can't come from a changed
  // program.
  EXPECT_EQ(scalar("SELECT program_id FROM players WHERE id = " + std::to_string(ss)), 1);
  EXPECT_EQ(release(rival), "refused: that player isn't on your roster");
  EXPECT_EQ(release(999), "refused: that player isn't on your roster");
  db->exec("UPDATE players SET status = 'recruit' WHERE id = " + std::to_string(sp));
  EXPECT_EQ(release(sp), "refused: that player isn't on your roster");
  db->exec("UPDATE game SET user_program_id = NULL");
  // Unlike relisting, releasing without a chosen program gives the roster refusal.
  EXPECT_EQ(release(signee), "refused: that player isn't on your roster");
  set_phase("recruiting");
  EXPECT_EQ(release(signee), "refused: players can only be released during roster turnover");
}

}  // namespace
}  // namespace hm::app
