// accept_invite in the four-program league with a third conference: program 1 (AL) holds
// invitations from BE (swap 4) and CE (swap 5) during Season Review of 2030.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/rivalry/conference_invites_view.hpp"
#include "app/save/game_row.hpp"
#include "tests/app/profile/award_year_fixture.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::test {
namespace {

// Runs the accept_invite command through a session and reads the outcome back from the database
// with plain SQL. SetUp builds the league, hands the save to the session and keeps a raw pointer
// to it, so setup statements, the command and the checks work on one database. The first test
// follows an accepted invitation through the swap, the other invitation and the view. The second
// breaks one condition at a time and expects a fixed message and an unmoved league.
class AcceptInvite : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = stats_save(2030);
    // Taken before the move: moving the owner leaves the database where it is, so the pointer
    // stays good while session.open holds the save.
    db = owned.get();
    session.open.emplace(app::OpenSave{"invites", std::move(owned), {}});
    db->exec("UPDATE game SET phase = 'postseason_wrap', user_program_id = 1");
    db->exec("INSERT INTO conferences (id, name, abbrev) VALUES (3, 'Gamma', 'CE')");
    db->exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, "
             "roster_limit, primary_color, secondary_color) VALUES "
             "(5, 3, 'Five U', 'Fives', 'E', 'KS', 39, -95, 66, 34, '#555555', '#aaaaaa'), "
             "(6, 3, 'Six U', 'Sixes', 'F', 'KS', 38, -96, 72, 34, '#666666', '#999999')");
    // These give the means that order the cards: BE has (70 + 65) / 2 = 67.5 and CE (66 + 72) / 2
    // = 69, since ELSE leaves 5 and 6 as inserted.
    db->exec("UPDATE programs SET prestige = CASE id WHEN 1 THEN 81 WHEN 2 THEN 40 WHEN 3 THEN 70 WHEN 4 THEN 65 "
             "ELSE prestige END");
    for (std::int64_t p = 1; p <= 6; ++p) {
      add_season(*db, {.program = p, .year = 2030, .conf_rank = p == 1 ? 1 : 2, .conference = p < 3 ? 1 : (p < 5 ? 2 : 3)});
    }
    // Written directly, so the command is tested apart from the making of invitations. No status
    // is given: the column's default has to count as open for accept(2) to succeed.
    db->exec("INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee) "
             "VALUES (2030, 1, 2, 1, 4, 1310000), (2030, 1, 3, 1, 5, 1310000)");
  }
  Answer accept(std::int64_t conference) {
    return call(session, platform, "accept_invite", R"({"conferenceId":)" + std::to_string(conference) + "}");
  }
  std::string rows(const std::string& sql) { return rows_text(*db, sql); }
  std::string conferences() { return rows("SELECT id, conference_id FROM programs ORDER BY id"); }

  app::Session session;
  FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

TEST_F(AcceptInvite, SwapsTheProgramAndItsPartner) {
  // Read before the call, because accepting changes the membership; the cards are compared with
  // this afterwards.
  const app::ConferenceInvitesView before = app::load_conference_invites_view(*db, app::load_game_row(*db), 1);
  const Answer a = accept(2);
  ASSERT_TRUE(a.ok) << a.text;
  const boost::json::value state = boost::json::parse(a.text);
  EXPECT_EQ(state.at("phase").as_string(), "postseason_wrap");
  EXPECT_EQ(state.at("user_program_id").as_int64(), 1);

  // 1 and its swap 4 trade conferences; 2, 3, 5 and 6 stay.
  EXPECT_EQ(conferences(), "1,2;2,1;3,2;4,1;5,3;6,3;");
  EXPECT_EQ(rows("SELECT conference_id, status FROM conference_invites ORDER BY conference_id"),
            "2,accepted;3,declined;");

  // The cards keep their figures against the league as it was, and the wait begins.
  const app::ConferenceInvitesView after = app::load_conference_invites_view(*db, app::load_game_row(*db), 1);
  EXPECT_EQ(after.from, "AL");
  EXPECT_EQ(after.next, 2035);
  ASSERT_EQ(after.invites.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(after.invites[i].members, before.invites[i].members);
    EXPECT_EQ(after.invites[i].payout, before.invites[i].payout);
    EXPECT_EQ(after.invites[i].current_payout, before.invites[i].current_payout);
    EXPECT_EQ(after.invites[i].travel, before.invites[i].travel);
  }
  EXPECT_EQ(after.invites[0].abbrev, "CE");  // 69 against BE's 67.5
  EXPECT_EQ(after.invites[0].status, "declined");
  EXPECT_EQ(after.invites[1].status, "accepted");

  // The row is no longer open, so a repeat fails on the invitation itself, though the year and
  // phase still fit.
  const Answer again = accept(2);
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.text, "that invite isn't open");
}

TEST_F(AcceptInvite, RefusesAndMovesNobody) {
  struct Case {
    const char* what;
    const char* setup;
    std::int64_t conference;
    const char* error;
  };
  const Case cases[] = {
      {"outside Season Review", "UPDATE game SET phase = 'regular_season', user_program_id = NULL", 2,
       "invites are taken during Season Review"},
      {"no program chosen", "UPDATE game SET user_program_id = NULL", 2, "choose a program first"},
      {"a conference that did not invite", "", 1, "that invite isn't open"},
      {"a declined invitation", "UPDATE conference_invites SET status = 'declined'", 2, "that invite isn't open"},
      {"last year's invitation", "UPDATE game SET year = 2031", 2, "that invite isn't open"},
      {"the swap has left", "UPDATE programs SET conference_id = 3 WHERE id = 4", 2,
       "the league has changed since that invite"},
      {"the program has left", "UPDATE programs SET conference_id = 3 WHERE id = 1", 2,
       "the league has changed since that invite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Called again for a fresh save, so one case's setup can't leak into the next. It replaces
    // session.open and points db at the new database.
    SetUp();
    if (*c.setup != '\0') db->exec(c.setup);
    // Taken after the case's setup, which may itself move a program; the check is that the command
    // moves nobody further.
    const std::string league = conferences();
    const Answer a = accept(c.conference);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, c.error);
    EXPECT_EQ(conferences(), league);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM conference_invites WHERE status = 'accepted'"), "0;");
  }
}

}  // namespace
}  // namespace hm::test
