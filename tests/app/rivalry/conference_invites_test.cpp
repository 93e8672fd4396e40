// The champion's invitations made at the close, in the four-program league.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/rivalry/conference_invites_view.hpp"
#include "app/rivalry/rivalry_steps.hpp"
#include "app/save/game_row.hpp"
#include "app/save/rules_store.hpp"
#include "tests/app/profile/award_year_fixture.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::test {
namespace {

// Makes the 2030 invitations for program 1 through make_conference_invites and reads what was
// stored. Fixed prestige and places leave BE as the conference that can invite, and each test adds
// season rows before calling invite(), since the program's finish and its past conferences decide
// the outcome.
class ConferenceInvites : public ::testing::Test {
 protected:
  // Program 1 (81) with 2 (40) in AL, mean 60.5; BE holds 3 (70) and 4 (65), mean 67.5, and 1
  // sits where 3 does, so BE invites with 4 as the swap.
  void SetUp() override {
    db = stats_save(2030);
    db->exec("UPDATE programs SET prestige = CASE id WHEN 1 THEN 81 WHEN 2 THEN 40 WHEN 3 THEN 70 ELSE 65 END");
    db->exec("UPDATE programs SET lat = 42, lon = -92 WHERE id = 1");
  }
  void invite() { app::make_conference_invites(*db, app::load_game_row(*db), 1); }
  std::string rows(const std::string& sql) { return rows_text(*db, sql); }

  std::unique_ptr<SQLite::Database> db;
};

TEST_F(ConferenceInvites, ChampionIsInvitedWithTheRoundedFee) {
  add_season(*db, {.program = 1, .year = 2030, .conf_rank = 1, .conference = 1});
  invite();
  // The fee fits 20,000 a point of AL's mean prestige plus 100,000: 60.5 x 20,000 + 100,000 =
  // 1,310,000.
  EXPECT_EQ(rows("SELECT year, program_id, conference_id, from_conference_id, swap_id, exit_fee, status "
                 "FROM conference_invites"),
            "2030,1,2,1,4,1310000,open;");
  const app::ConferenceInvitesView view = app::load_conference_invites_view(*db, app::load_game_row(*db), 1);
  ASSERT_EQ(view.invites.size(), 1u);
  EXPECT_EQ(view.invites[0].exit_fee, 1'310'000);
  EXPECT_EQ(view.invites[0].swap_school, "Four U");
}

TEST_F(ConferenceInvites, NoInvitesWhen) {
  struct Case {
    const char* what;
    int conf_rank;
    std::uint8_t promotion;
    bool moved_2027;
  };
  // The last two cases keep first place, so it is the promotion rule or the recent move that stops
  // the invitation and not the rank.
  const Case cases[] = {
      {"second place", 2, 0, false},
      {"promotion league", 1, 1, false},
      {"moved three seasons ago", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    app::Rules rules = app::load_rules(*db);
    rules.promotion = c.promotion;
    // Stored before invite(), which is handed no rules and so depends on the saved ones.
    app::store_rules(*db, rules);
    if (c.moved_2027) {
      // 2027 in BE and 2028 in AL make a change of conference that is still too recent in 2030;
      // 2029 has no row.
      add_season(*db, {.program = 1, .year = 2027, .conference = 2});
      add_season(*db, {.program = 1, .year = 2028, .conference = 1});
    }
    add_season(*db, {.program = 1, .year = 2030, .conf_rank = c.conf_rank, .conference = 1});
    invite();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM conference_invites"), "0;");
  }
}

}  // namespace
}  // namespace hm::test
