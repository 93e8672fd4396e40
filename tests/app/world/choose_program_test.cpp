/*
 * Runs the choose_program command against a fixture save and checks both its answer and the rows
 * it leaves behind. A successful call turns the existing head coach row into the user's coach and
 * records the program on the game row. The refusals are tested with input that is wrong in more
 * than one way, which pins down the order of the checks: open save, point split, names, then
 * program.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/world/world_commands.hpp"
#include "tests/app/world/world_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct ChooseProgram : test::WorldFixture {
  void SetUp() override {
    WorldFixture::SetUp();
    // 63 differs from the old coach's hire_prestige of 40, so the test can tell that the value was
    // taken anew from the program.
    db->exec("UPDATE programs SET prestige = 63 WHERE id = 1");
    db->exec("INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting, scouting, "
             "development, salary, hired_year, hire_prestige, points) VALUES "
             "(1, 1, 'Old', 'Head', 'head', 70, 70, 70, 250000, 2019, 40, 3), "
             "(2, 1, 'An', 'Aide', 'assistant', 40, 40, 40, 60000, NULL, NULL, 0)");
    // Program 2 exists but gets no coach row, which the missing head coach case needs.
    add_program(2, "No Staff");
  }
  static std::string args(std::int64_t program, const std::string& first, const std::string& last, int r, int s,
                          int d) {
    return json::serialize(json::object{{"programId", program}, {"firstName", first}, {"lastName", last},
                                        {"recruiting", r}, {"scouting", s}, {"development", d}});
  }
};

TEST_F(ChooseProgram, TakesOverTheHeadCoachAndAnswersTheGameState) {
  // The spaces around the names must go, the wide U+3000 space included, while the one inside "Van
  // Dyke" stays. The split 50 + 49 + 1 touches the upper limit and the lowest rating allowed.
  test::Answer a = run("choose_program", args(1, "  Pat ", " Van Dyke\u3000", 50, 49, 1));
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(json::parse(a.text).at("user_program_id"), 1);
  SQLite::Statement coach(*db, "SELECT first_name, last_name, salary, hired_year, hire_prestige, recruiting, "
                               "scouting, development, points, role, program_id FROM coaches WHERE id = 1");
  ASSERT_TRUE(coach.executeStep());
  EXPECT_EQ(coach.getColumn(0).getString(), "Pat");
  EXPECT_EQ(coach.getColumn(1).getString(), "Van Dyke");
  EXPECT_EQ(coach.getColumn(2).getInt64(), 0);
  EXPECT_EQ(coach.getColumn(3).getInt64(), kYear);
  EXPECT_EQ(coach.getColumn(4).getInt64(), 63);
  EXPECT_EQ(coach.getColumn(5).getInt(), 50);
  EXPECT_EQ(coach.getColumn(6).getInt(), 49);
  EXPECT_EQ(coach.getColumn(7).getInt(), 1);
  // The points of the old row survive the takeover, unlike its salary, which drops to 0.
  EXPECT_EQ(coach.getColumn(8).getInt(), 3);
  EXPECT_EQ(coach.getColumn(9).getString(), "head");
  EXPECT_EQ(scalar("SELECT salary FROM coaches WHERE id = 2"), 60000);

  // Program 2 has no head coach either, so this answer shows that the check for an earlier choice
  // comes before that one.
  EXPECT_EQ(run("choose_program", args(2, "A", "B", 34, 33, 33)).text, "this save already has a program");
  EXPECT_EQ(scalar("SELECT user_program_id FROM game"), 1);
}

TEST_F(ChooseProgram, ChecksTheSplitThenTheNamesThenTheProgram) {
  struct Case {
    std::int64_t program;
    const char* first;
    const char* last;
    int r, s, d;
    const char* error;
  };
  const char* kSplit = "split all 100 points, 50 at most on any one rating";
  // 50 + 50 + 0 and 51 + 25 + 24 both add up to 100, but the first has a zero and the second goes
  // over 50. The row with empty names and a sum of 120 must still answer with the split error.
  const Case cases[] = {
      {1, "A", "B", 50, 50, 0, kSplit},
      {1, "A", "B", 51, 25, 24, kSplit},
      {1, "A", "B", 40, 40, 40, kSplit},
      {1, "", "", 40, 40, 40, kSplit},
      {1, "   ", "B", 34, 33, 33, "enter a first and last name"},
      {1, "A", "\t", 34, 33, 33, "enter a first and last name"},
      {99, "A", "B", 34, 33, 33, "that program doesn't exist"},
      {2, "A", "B", 34, 33, 33, "save file is damaged: program 2 has no head coach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(run("choose_program", args(c.program, c.first, c.last, c.r, c.s, c.d)).text, c.error);
  }
  // After all the refusals the save must be as it was, with no program chosen and the old coach's
  // name in place.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM game WHERE user_program_id IS NULL"), 1);
  EXPECT_EQ(scalar("SELECT first_name = 'Old' FROM coaches WHERE id = 1"), 1);

  EXPECT_TRUE(is_valid_coach_split(34, 33, 33));
  EXPECT_TRUE(is_valid_coach_split(50, 49, 1));
  // The sum is 100 here too; 51 and -1 are each out of range.
  EXPECT_FALSE(is_valid_coach_split(50, 51, -1));
}

TEST_F(ChooseProgram, NoOpenSaveComesFirst) {
  session.open.reset();
  // The empty names would be refused as well, and so would the 99 and the 0 in the split, so the
  // answer proves that the open save is checked first.
  EXPECT_EQ(run("choose_program", args(1, "", "", 99, 0, 1)).text, "no save is open");
}

}  // namespace
}  // namespace hm::app
