/*
 * Checks the step that spends training picks for the programs the user doesn't run. The tests run
 * the step or the pick writer against the fixture's database, then read the training rows and
 * player ratings back with SQL. They share one roster pattern per program and rely on player ids
 * following the order of insertion. Two tests play a scenario twice on one save, so between the
 * runs they delete the training rows and put the raised ratings back.
 */
#include <gtest/gtest.h>

#include "app/lib/app_error.hpp"
#include "app/offseason/offseason_steps.hpp"
#include "app/training/training_picks.hpp"
#include "tests/app/offseason/offseason_fixture.hpp"

namespace hm::app {
namespace {

struct AiPicks : test::OffseasonFixture {
  void SetUp() override {
    OffseasonFixture::SetUp();
    add_program(3, "No Staff");
    // Six players a program, so the ids run 1 to 6, 7 to 12 and 13 to 18, and the SQL below picks
    // players by them. The two 600 hitters tie, which makes the order among equals matter.
    for (std::int64_t program : {1, 2, 3}) {
      for (int tenths : {450, 600, 520, 600, 380}) add_player(program, "CF", tenths);
      add_player(program, "RP", 610);
    }
    add_coach(1, 90);
    add_coach(2, 30);  // 2 picks
  }

  std::string picks_of(std::int64_t program) {
    SQLite::Statement q(*db,
                        "SELECT t.player_id, t.rating FROM training t JOIN players p ON p.id = t.player_id "
                        "WHERE p.program_id = ?1 AND t.year = 2027 ORDER BY t.player_id");
    q.bind(1, program);
    std::string out;
    while (q.executeStep()) out += q.getColumn(0).getString() + ":" + q.getColumn(1).getString() + " ";
    return out;
  }
};

TEST_F(AiPicks, EveryOtherProgramTrainsItsBestPlayersOnce) {
  run_ai_training_picks(*db, game_row());
  EXPECT_EQ(picks_of(1), "");  // the user's
  EXPECT_EQ(picks_of(3), "");  // no coaches, no picks
  // Program 2's players are ids 7 to 12: the 61 reliever first, then the first 60 hitter.
  const std::string two = picks_of(2);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM training"), 2);
  // Searching from position 0 makes this a prefix test. Players 8 and 10 tie at 600, and the lower
  // id gets the pick.
  EXPECT_EQ(two.rfind("8:", 0), 0u) << two;
  EXPECT_NE(two.find("12:"), std::string::npos) << two;
  // Each stored gain is the whole-point change of the rating it names.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM training WHERE gain < 0"), 0);
}

TEST_F(AiPicks, TheSameSaveMakesTheSamePicks) {
  run_ai_training_picks(*db, game_row());
  const std::string first = picks_of(2);
  // picks_of leaves the gain out, so this sum is what shows a rating raised by a different amount
  // in the second run.
  const std::int64_t sum = scalar("SELECT SUM(contact + power + eye + speed + c_glove + if_glove + of_glove + arm) "
                                  "FROM players WHERE position = 'CF'");
  db->exec("DELETE FROM training");
  // The 520 and 380 hitters are not restored, as neither pick reaches them.
  db->exec("UPDATE players SET contact = 450, power = 450, eye = 450, speed = 450, c_glove = 450, if_glove = 450, "
           "of_glove = 450, arm = 450 WHERE id IN (1, 7, 13)");
  db->exec("UPDATE players SET contact = 600, power = 600, eye = 600, speed = 600, c_glove = 600, if_glove = 600, "
           "of_glove = 600, arm = 600 WHERE id IN (2, 4, 8, 10, 14, 16)");
  db->exec("UPDATE players SET stamina = 610, fastball = 610, offspeed = 610, control = 610, iq = 610 "
           "WHERE position = 'RP'");
  run_ai_training_picks(*db, game_row());
  EXPECT_EQ(picks_of(2), first);
  EXPECT_EQ(scalar("SELECT SUM(contact + power + eye + speed + c_glove + if_glove + of_glove + arm) "
                   "FROM players WHERE position = 'CF'"),
            sum);
}

// A pick given the player as the caller read him stores what a pick that reads his row does,
// also for his second pick after the first has raised a rating.
TEST_F(AiPicks, APickOnAPlayerAlreadyReadStoresWhatAPickReadingHisRowDoes) {
  const std::pair<double, double> multipliers{1.4, 1.1};
  // Packs two ratings into one number: contact 612 and arm 605 would read 612605.
  const auto stored = [&] {
    return picks_of(1) + "| " + std::to_string(scalar("SELECT contact * 1000 + arm FROM players WHERE id = 2")) +
           " " + std::to_string(scalar("SELECT SUM(gain) FROM training"));
  };
  {
    TrainingPickWriter writer(*db);
    writer.apply(game_row(), 2, 0, multipliers);
    writer.apply(game_row(), 2, 7, multipliers);
  }
  const std::string by_row = stored();
  db->exec("DELETE FROM training");
  db->exec("UPDATE players SET contact = 600, arm = 600 WHERE id = 2");
  {
    TrainingPickWriter writer(*db);
    TrainedPlayer player{2, engine::Position::CF, engine::Grade::BPlus, {}};  // as the fixture stores him
    for (int i = 0; i < 8; ++i) player.tenths.push_back(600);
    writer.apply(game_row(), player, 0, multipliers);
    writer.apply(game_row(), player, 7, multipliers);
    EXPECT_EQ(player.tenths[0], scalar("SELECT contact FROM players WHERE id = 2"));
    // A hitter's ratings are numbered 0 to 7, so 8 is refused. The comparison below also covers
    // this call: a row left by it would show up there.
    EXPECT_THROW(writer.apply(game_row(), player, 8, multipliers), AppError);
  }
  EXPECT_EQ(stored(), by_row);
  // Without this, two runs that stored nothing would count as equal.
  EXPECT_NE(by_row.find("2:"), std::string::npos) << by_row;
}

TEST_F(AiPicks, ADamagedPositionEndsTheStep) {
  // Player 9 is program 2's 520 hitter, who gets no pick, yet his position still ends the step.
  db->exec("UPDATE players SET position = 'P' WHERE id = 9");
  EXPECT_THROW(run_ai_training_picks(*db, game_row()), AppError);
}

}  // namespace
}  // namespace hm::app
