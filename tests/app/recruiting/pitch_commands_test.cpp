/*
 * Recruiting pitches are run through the session's commands, and the tests check the replies along
 * with the rows left in recruit_pitches and recruit_favorites. A test starts a pitch with
 * pitch_start and carries it on with pitch_play, or hands it whole to pitch_auto. An unfinished
 * pitch is held between calls, so the order of commands decides what the next one answers. Rows
 * appear once a pitch has ended, by banking, busting or the staff's play.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct PitchCommands : test::RecruitingFixture {
  std::int64_t head = 0;
  std::int64_t recruit = 0;

  void SetUp() override {
    // The order matters: the base builds the save behind db, and first_recruit finds nobody until
    // open_recruiting has generated the class.
    RecruitingFixture::SetUp();
    open_recruiting();
    head = staff(kUser)[0];
    recruit = first_recruit();
  }

  // Serves pitch_start and pitch_auto alike, which take the same two ids.
  std::string start(std::int64_t r, std::int64_t coach) {
    return R"({"recruitId":)" + std::to_string(r) + R"(,"coachId":)" + std::to_string(coach) + "}";
  }
  // The card is a zero-based place in the hand. Leaving it out, as "{}" does, banks the pitch
  // instead.
  std::string play(int card) { return R"({"card":)" + std::to_string(card) + "}"; }
};

TEST_F(PitchCommands, SeedOneWeekOneRecruit100AlwaysDealsTheSameHand) {
  // Three programs of 30 leave 12 spots: a class of 15 with ids 91 to 105.
  shape.conference_sizes = {1, 2};
  // SetUp has already built the six-program league, so the new shape counts only after a rebuild.
  // The members head and recruit still hold ids read from the first league, which is why the coach
  // is looked up again below.
  TearDown();
  RecruitingFixture::SetUp();
  open_recruiting();
  db->exec("UPDATE programs SET prestige = 99 WHERE id = 1");  // reach 100 whatever his stars
  // Makes sure id 100 really falls in the class, so a changed class size fails here and not as a
  // puzzling difference in the hand.
  ASSERT_EQ(scalar("SELECT COUNT(*) FROM players WHERE id = 100 AND stars IS NOT NULL"), 1);
  const json::value p = ok("pitch_start", start(100, staff(kUser)[0]));
  // Comparing the whole text pins the order of the keys as well as each cost and effect range; the
  // coach's id is the one value filled in.
  EXPECT_EQ(json::serialize(p),
            R"({"recruit_id":100,"coach_id":)" + std::to_string(staff(kUser)[0]) +
                R"(,"budget":30,"remaining":30,"gained":0,"status":"open","hand":[)"
                R"({"cost":{"min":6,"max":16},"effect":{"min":10,"max":10}},)"
                R"({"cost":{"min":13,"max":15},"effect":{"min":14,"max":16}},)"
                R"({"cost":{"min":11,"max":17},"effect":{"min":6,"max":18}}],"plays":[],"result":null})");
}

TEST_F(PitchCommands, PlayingToTheEndStoresOneRowAndStarsTheRecruit) {
  json::value p = ok("pitch_start", start(recruit, head));
  // Stops after 20 plays, so a pitch that never ends fails the check below instead of hanging the
  // test.
  int guard = 0;
  while (p.at("status").as_string() == "open" && guard++ < 20) p = ok("pitch_play", play(0));
  const std::string status(p.at("status").as_string());
  ASSERT_NE(status, "open");
  EXPECT_TRUE(p.at("hand").is_null());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_pitches"), 1);
  // A bust loses whatever was gained on the way, while the reply's gained field is trusted only
  // for a pitch that didn't bust.
  const std::int64_t expected = status == "busted" ? 0 : p.at("gained").as_int64();
  EXPECT_EQ(p.at("result").as_int64(), expected);
  EXPECT_EQ(scalar("SELECT gain FROM recruit_pitches"), expected);
  EXPECT_EQ(scalar("SELECT busted FROM recruit_pitches"), status == "busted" ? 1 : 0);
  EXPECT_EQ(scalar("SELECT recruit_id FROM recruit_favorites"), recruit);
  // A finished pitch is still remembered: both a card and a bank are told it is over, not that
  // there is no pitch. Starting again is refused too, because this week's row is stored.
  EXPECT_EQ(run("pitch_play", play(0)).text, "that pitch is over");
  EXPECT_EQ(run("pitch_play", R"({"card":null})").text, "that pitch is over");
  EXPECT_EQ(run("pitch_start", start(recruit, head)).text, "already pitched this week");
}

TEST_F(PitchCommands, BankingAtOnceStoresNothingGainedButCountsThePitch) {
  ok("pitch_start", start(recruit, head));
  const json::value p = ok("pitch_play", "{}");
  EXPECT_EQ(p.at("status").as_string(), "banked");
  EXPECT_EQ(p.at("result").as_int64(), 0);
  // The sum is 0 only with no gain and no bust, and scalar also fails if the coach has no row, so
  // this proves the pitch was stored.
  EXPECT_EQ(scalar("SELECT gain + busted FROM recruit_pitches WHERE coach_id = " + std::to_string(head)), 0);
}

TEST_F(PitchCommands, AnOpenPitchHoldsEveryOtherStart) {
  // The opening reply is kept as text, since starting the same recruit again serves below as a way
  // to read the open pitch without changing it.
  const std::string first = json::serialize(ok("pitch_start", start(recruit, head)));
  // The same recruit answers the open pitch unchanged, even with another coach.
  EXPECT_EQ(json::serialize(ok("pitch_start", start(recruit, staff(kUser)[1]))), first);
  EXPECT_EQ(run("pitch_start", start(recruit + 1, head)).text, "finish the current pitch first");
  EXPECT_EQ(run("pitch_auto", start(recruit + 1, head)).text, "finish the current pitch first");
  // A card past the hand leaves the pitch open with its hand.
  EXPECT_EQ(run("pitch_play", play(5)).text, "that pitch is over");
  EXPECT_EQ(json::serialize(ok("pitch_start", start(recruit, head))), first);
}

TEST_F(PitchCommands, TheStaffPlaysAWholePitchThatNeverBusts) {
  // Four different recruits use up the coach's week. A fifth new one follows, so the refusal comes
  // from the coach's limit and not from a recruit already pitched.
  for (std::int64_t r = recruit; r < recruit + 4; ++r) {
    const json::value p = ok("pitch_auto", start(r, head));
    EXPECT_NE(p.at("status").as_string(), "busted");
    EXPECT_NE(p.at("status").as_string(), "open");
    EXPECT_GE(p.at("plays").as_array().size(), 1u);
    EXPECT_EQ(p.at("result").as_int64(), p.at("gained").as_int64());
  }
  // Rated 50: 2 + 2 pitches a week, the fifth is refused.
  EXPECT_EQ(run("pitch_auto", start(recruit + 4, head)).text, "that coach has no pitches left this week");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_pitches WHERE busted = 0"), 4);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_favorites"), 4);
}

TEST_F(PitchCommands, RefusalsComeBackWithTheirTexts) {
  const std::int64_t veteran = scalar("SELECT MIN(id) FROM players WHERE status = 'rostered'");
  const std::int64_t rival_coach = staff(2)[0];
  // A coach with no program has a NULL program_id, which must be refused like a rival's coach and
  // not pass as one of the user's staff.
  db->exec("INSERT INTO coaches (program_id, first_name, last_name, role, recruiting) VALUES (NULL, 'Free', 'Agent', 'assistant', 50)");
  const std::int64_t free_agent = db->getLastInsertRowid();
  const struct {
    const char* name;
    std::string command;
    std::string args;
    const char* text;
  } cases[] = {
      {"no pitch", "pitch_play", "{}", "no pitch in progress"},
      {"no coach", "pitch_start", start(recruit, 9999), "no such coach"},
      {"rival staff", "pitch_start", start(recruit, rival_coach), "that coach isn't on your staff"},
      {"unemployed", "pitch_start", start(recruit, free_agent), "that coach isn't on your staff"},
      {"veteran", "pitch_start", start(veteran, head), "not a recruit in this class"},
      {"no such player", "pitch_auto", start(999999, head), "not a recruit in this class"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.command, c.args).text, c.text);
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_pitches"), 0);

  db->exec("UPDATE game SET recruiting_week = 5");
  EXPECT_EQ(run("pitch_start", start(recruit, head)).text, "recruiting weeks are over");
  // The week goes back to 2 so that the closed weeks can't be the reason for the refusal. No pitch
  // is open here either, so pitch_play must look for the program before it looks for a pitch.
  db->exec("UPDATE game SET recruiting_week = 2, user_program_id = NULL");
  EXPECT_EQ(run("pitch_start", start(recruit, head)).text, "choose a program first");
  EXPECT_EQ(run("pitch_play", "{}").text, "choose a program first");
  // Refusals are ordinary answers and leave the log empty, unlike the database error in the next
  // test.
  EXPECT_EQ(app_log(), "");
}

TEST_F(PitchCommands, AFailingCoachLookupIsADatabaseErrorNotAMissingCoach) {
  // SetUp read the coach's id before the rename, so the id is good and only the query itself can
  // fail.
  db->exec("ALTER TABLE coaches RENAME TO staff_members");
  const test::Answer a = run("pitch_start", start(recruit, head));
  EXPECT_EQ(a.text.rfind("database error: ", 0), 0u) << a.text;
  EXPECT_NE(app_log().find("no such table: coaches"), std::string::npos);
}

TEST_F(PitchCommands, APitchAndItsStarAreWrittenTogether) {
  db->exec("CREATE TRIGGER no_stars BEFORE INSERT ON recruit_favorites BEGIN SELECT RAISE(ABORT, 'stars refused'); END");
  // Starting succeeds with the trigger in place, as the star is written only when the pitch ends.
  ok("pitch_start", start(recruit, head));
  const test::Answer a = run("pitch_play", "{}");
  EXPECT_FALSE(a.ok);
  // The failed star must take the pitch's row back with it; a row left behind would make the start
  // below answer that he was already pitched this week.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_pitches"), 0);
  // The finished, unstored pitch can be replaced by a new one.
  db->exec("DROP TRIGGER no_stars");
  EXPECT_TRUE(run("pitch_start", start(recruit, head)).ok);
}

}  // namespace
}  // namespace hm::app
