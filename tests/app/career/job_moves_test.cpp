// Taking a job during Season Review, the carousel that closes the market when the phase
// ends, and the refusal to move on while a fired coach stands where he was fired.
#include <gtest/gtest.h>

#include <cmath>

#include "app/career/career_steps.hpp"
#include "app/save/game_row.hpp"
#include "engine/finance/coach_salary.hpp"
#include "tests/app/career/career_fixture.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

// Programs 1 and 4 have a head coach while 2 and 3 are vacant, in two conferences so that an
// invite has somewhere to lead. The tests either send the command or call the carousel directly on
// the same rows.
struct JobMoves : CareerFixture {
  std::int64_t coach = 0;

  void SetUp() override {
    CareerFixture::SetUp();
    db->exec("INSERT INTO conferences (id, name, abbrev) VALUES (2, 'Second Conference', 'SC')");
    add_program(2, "Bravo", 1, 70);
    add_program(3, "Charlie", 2, 30);
    add_program(4, "Delta", 2, 40);
    // The 4 points are there to show that they survive a move.
    coach = add_coach({.program = 1, .hired_year = 2024, .points = 4});
    add_coach({.program = 4});
    set_phase("postseason_wrap");
  }

  // An invite to program 1 to leave conference 1. The status is pasted into the SQL, so it must
  // not contain a quote.
  void invite(std::int64_t year, std::int64_t conference, const std::string& status = "open") {
    db->exec("INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, "
             "exit_fee, status) VALUES (" + std::to_string(year) + ", 1, " + std::to_string(conference) +
             ", 1, 3, 500000, '" + status + "')");
  }
  // The offers as year/program:status, sorted, so one comparison covers the changed rows and those
  // that must stay as they were.
  std::string offer_statuses() {
    std::string out;
    SQLite::Statement st(*db, "SELECT year, program_id, status FROM job_offers ORDER BY year, program_id");
    while (st.executeStep()) {
      out += st.getColumn(0).getString() + "/" + st.getColumn(1).getString() + ":" + st.getColumn(2).getString() + " ";
    }
    return out;
  }
  static std::string accept(std::int64_t program) { return R"({"programId":)" + std::to_string(program) + "}"; }
};

// Last year's offer and invite are added beside this year's to show that closing the market is
// bound to the year.
TEST_F(JobMoves, AcceptingAnOfferMovesTheCoachAndClosesTheYearsMarket) {
  add_offer(kYear, 2);
  add_offer(kYear, 3);
  add_offer(kYear - 1, 4);
  invite(kYear, 2);
  invite(kYear - 1, 2);
  const std::int64_t mine = add_player(1, "C", 500);
  const std::int64_t theirs = add_player(2, "C", 500);
  const std::int64_t other = add_player(4, "C", 500);
  // One lineup card and one depth chart row each for the old program, the new one and an
  // uninvolved one.
  for (std::int64_t p : {mine, theirs, other}) {
    db->exec("INSERT INTO lineup_cards (program_id, kind, slot, player_id) SELECT program_id, 'order', 1, id FROM "
             "players WHERE id = " + std::to_string(p));
    db->exec("INSERT INTO depth_charts (program_id, position, player_id, rest_below) SELECT program_id, 'C', id, 0 "
             "FROM players WHERE id = " + std::to_string(p));
  }
  // Any valid id will do, as the favorites are the user's and are expected to be emptied.
  db->exec("INSERT INTO recruit_favorites (recruit_id) VALUES (" + std::to_string(other) + ")");

  const json::value state = ok("accept_offer", accept(2));
  EXPECT_EQ(state.at("user_program_id").as_int64(), 2);
  EXPECT_EQ(offer_statuses(), "2026/4:open 2027/2:accepted 2027/3:declined ");
  // Taking a job also declines the invite of the year, which was made to the program he is
  // leaving.
  EXPECT_EQ(text("SELECT group_concat(year || status, ' ') FROM (SELECT year, status FROM conference_invites ORDER BY year)"),
            "2026open 2027declined");
  // His first season there is next year, from the prestige it has now.
  EXPECT_EQ(scalar("SELECT program_id * 100000 + hired_year * 10 + (hire_prestige = 70) FROM coaches WHERE id = " +
                   std::to_string(coach)),
            2 * 100000 + 2028 * 10 + 1);
  EXPECT_EQ(scalar("SELECT role = 'head' AND points = 4 FROM coaches WHERE id = " + std::to_string(coach)), 1);
  // The cards of the program he left and of the one he joins are cleared, and program 4 keeps its
  // own.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lineup_cards"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM depth_charts WHERE program_id = 4"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM depth_charts"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_favorites"), 0);
  // The first acceptance declined this offer, so he can't move twice in a review.
  EXPECT_EQ(run("accept_offer", accept(3)).text, "that offer isn't open");
}

// An offer that could be taken is present throughout, so each refusal comes from the state set
// just before it.
TEST_F(JobMoves, RefusalsInTheirOrder) {
  add_offer(kYear, 2);
  add_offer(kYear, 3, "declined");
  add_offer(kYear - 1, 4);
  // Neither the phase nor the program is right here, and the phase is named first.
  set_phase("program_investment", std::nullopt);
  EXPECT_EQ(run("accept_offer", accept(2)).text, "offers are taken during Season Review");
  set_phase("postseason_wrap", std::nullopt);
  EXPECT_EQ(run("accept_offer", accept(2)).text, "choose a program first");
  set_phase("postseason_wrap");
  // Declined this year, open but from last year, and never offered.
  for (std::int64_t p : {3, 4, 99}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(run("accept_offer", accept(p)).text, "that offer isn't open");
  }
  // A chosen program without a head coach is treated as damage here, and it has to reach the log
  // as well as the answer.
  db->exec("UPDATE coaches SET role = 'assistant' WHERE id = " + std::to_string(coach));
  EXPECT_EQ(run("accept_offer", accept(2)).text, "save file is damaged: your program has no head coach");
  EXPECT_NE(app_log().find("your program has no head coach"), std::string::npos);
}

// The move changes the coach, the game and the offers, and a failure in one of them must undo the
// others.
TEST_F(JobMoves, AFailedMoveLeavesTheSaveAsItWas) {
  add_offer(kYear, 2);
  // The trigger aborts an UPDATE of job_offers, the table where the move records the accepted
  // offer.
  db->exec("CREATE TRIGGER no_offers BEFORE UPDATE ON job_offers BEGIN SELECT RAISE(ABORT, 'offers are frozen'); END");
  const Answer a = run("accept_offer", accept(2));
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "database error: offers are frozen");
  // Still program 1 and hired 2024, which reads 12024.
  EXPECT_EQ(scalar("SELECT program_id * 10000 + hired_year FROM coaches WHERE id = " + std::to_string(coach)),
            1 * 10000 + 2024);
  EXPECT_EQ(scalar("SELECT user_program_id FROM game"), 1);
}

TEST_F(JobMoves, TheCarouselDeclinesWhatIsOpenAndFillsEveryVacancy) {
  add_offer(kYear, 2);
  // Accepted, but the user is still at program 1. Program 3 therefore has no coach and must be
  // filled like program 2.
  add_offer(kYear, 3, "accepted");
  add_offer(kYear - 1, 4);
  invite(kYear, 2);
  invite(kYear - 1, 2);
  const app::GameRow row = app::load_game_row(*db);
  // Called directly, without an advance, so the changes checked below are the carousel's own.
  app::resolve_coaching_carousel(*db, row);
  // Only this year's open offer is declined; the accepted one and last year's keep their status.
  EXPECT_EQ(offer_statuses(), "2026/4:open 2027/2:declined 2027/3:accepted ");
  EXPECT_EQ(text("SELECT group_concat(year || status, ' ') FROM (SELECT year, status FROM conference_invites ORDER BY year)"),
            "2026open 2027declined");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM coaches c WHERE c.program_id = p.id "
                   "AND c.role = 'head') != 1"),
            0);
  // New coaches are told apart by their hire year, since those of the fixture were not hired in
  // 2028.
  SQLite::Statement hired(*db,
                          "SELECT program_id, recruiting, scouting, development, salary, hired_year, hire_prestige, "
                          "debut, points, retired, original FROM coaches WHERE hired_year = 2028 ORDER BY program_id");
  std::vector<std::int64_t> programs;
  while (hired.executeStep()) {
    programs.push_back(hired.getColumn(0).getInt64());
    double sum = 0;
    for (int i = 1; i <= 3; ++i) {
      const int r = hired.getColumn(i).getInt();
      EXPECT_GE(r, 1);
      EXPECT_LE(r, 99);
      sum += r;
    }
    // The salary has to match what the engine pays for the mean of the three ratings, so it can't
    // be set independently of them.
    EXPECT_EQ(hired.getColumn(4).getInt64(), engine::coach_salary(sum / 3.0, true));
    EXPECT_EQ(hired.getColumn(6).getInt64(),
              scalar("SELECT prestige FROM programs WHERE id = " + hired.getColumn(0).getString()));
    EXPECT_EQ(hired.getColumn(7).getInt64(), 2028);
    // No points, not retired and not original: as none of these is negative, a sum of 0 means
    // three zeros.
    EXPECT_EQ(hired.getColumn(8).getInt64() + hired.getColumn(9).getInt64() + hired.getColumn(10).getInt64(), 0);
  }
  // The programs that had a coach aren't touched.
  EXPECT_EQ(programs, (std::vector<std::int64_t>{2, 3}));
}

// The coach at program 3 is generated twice from the same save, once as the single hire and once
// among three. A random stream shared between hires would make him depend on how many came before.
TEST_F(JobMoves, ANewHeadCoachDependsOnlyOnTheSaveTheYearAndHisProgram) {
  // Joins his name, ratings and salary into one text, so a difference in any of them shows.
  const std::string who =
      "SELECT first_name || last_name || recruiting || '/' || scouting || '/' || development || '/' || salary FROM "
      "coaches WHERE program_id = 3 AND role = 'head'";
  const app::GameRow row = app::load_game_row(*db);
  std::string alone, crowded;
  {
    // Never committed, so leaving the block rolls it back and the second run starts from the same
    // rows. SQLite doesn't nest transactions, so the carousel must not begin one of its own.
    SQLite::Transaction tx(*db);
    // Fills program 2, which leaves 3 as the only vacancy.
    db->exec("INSERT INTO coaches (program_id, first_name, last_name, role, recruiting) VALUES (2, 'A', 'B', 'head', 1)");
    app::resolve_coaching_carousel(*db, row);
    alone = text(who);
  }
  {
    SQLite::Transaction tx(*db);
    // With program 4 emptied as well, 2, 3 and 4 are vacant.
    db->exec("DELETE FROM coaches WHERE program_id = 4");
    app::resolve_coaching_carousel(*db, row);
    crowded = text(who);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM coaches WHERE hired_year = 2028"), 3);
  }
  EXPECT_EQ(alone, crowded);
  // In SQL one NULL part makes the whole text NULL, which reads as empty. Two such texts would be
  // equal, so the comparison alone isn't enough.
  EXPECT_FALSE(alone.empty());
}

// The game state and the advance command have to agree, so the same firing is checked through
// both.
TEST_F(JobMoves, AFiredCoachMustTakeAJobBeforeTheSeasonReviewEnds) {
  add_evaluation(coach, kYear, 1, -30, 3, "fired");
  add_offer(kYear, 3);
  EXPECT_FALSE(ok("game_state").at("can_advance").as_bool());
  EXPECT_EQ(run("advance").text, "take a job first");
  // The firing stays in his evaluation, but he no longer coaches the program it names, and that
  // lifts the block.
  ok("accept_offer", accept(3));
  EXPECT_TRUE(ok("game_state").at("can_advance").as_bool());
}

}  // namespace
}  // namespace hm::test
