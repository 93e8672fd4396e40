// conference_summary: the year's season rows against the league now, after two programs
// changed conference.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/rivalry/conference_summary.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/json_keys.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

// Compares two pictures of the league in one answer: the season rows of the game's year, and the
// programs as they stand now. SetUp writes the season first and then moves programs and prestige,
// so a figure read from the wrong side shows up as a wrong number. The command tests flatten each
// row with line() to compare it whole, and the last test calls rank_conferences directly on
// made-up tallies, without a save.
class ConferenceSummary : public ::testing::Test {
 protected:
  // 2031 as played: AL held 1 (60, champion) and 2 (40), BE 3 (50) and 4 (50, cws), CE 5
  // (62, super). Since then 2 has gone to DE, 5 to BE, and prestige has moved.
  void SetUp() override {
    auto owned = stats_save(2031);
    db = owned.get();
    session.open.emplace(app::OpenSave{"summary", std::move(owned), {}});
    db->exec("INSERT INTO conferences (id, name, abbrev) VALUES (3, 'Gamma', 'CE'), (4, 'Delta', 'DE'), "
             "(5, 'Empty', 'EE')");
    db->exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, "
             "roster_limit, primary_color, secondary_color) VALUES "
             "(5, 3, 'Five U', 'Fives', 'E', 'KS', 39, -95, 62, 34, '#555555', '#aaaaaa')");
    add_season(*db, {.program = 1, .year = 2031, .finish = "champion", .prestige_before = 60, .conference = 1});
    add_season(*db, {.program = 2, .year = 2031, .finish = "conference", .prestige_before = 40, .conference = 1});
    add_season(*db, {.program = 3, .year = 2031, .finish = "regional", .prestige_before = 50, .conference = 2});
    add_season(*db, {.program = 4, .year = 2031, .finish = "cws", .prestige_before = 50});  // NULL: its own
    add_season(*db, {.program = 5, .year = 2031, .finish = "super", .prestige_before = 62, .conference = 3});
    // Has to leave the season rows alone: they hold the old conference and prestige. The means now
    // are AL 70, BE (50 + 50 + 61) / 3 = 53.67 and DE 45, while CE has nobody.
    db->exec("UPDATE programs SET conference_id = CASE id WHEN 2 THEN 4 WHEN 5 THEN 2 ELSE conference_id END, "
             "prestige = CASE id WHEN 1 THEN 70 WHEN 2 THEN 45 WHEN 5 THEN 61 ELSE 50 END");
  }
  json::array summary() {
    const Answer a = call(session, platform, "conference_summary");
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? json::parse(a.text).as_array() : json::array();
  }

  app::Session session;
  FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

// The current prestige is left out because BE's 161 / 3 has no short decimal form; the test
// compares it as a double instead.
std::string line(const json::value& v) {
  const json::object& o = v.as_object();
  return json::serialize(json::array{o.at("conference"), o.at("members_before"), o.at("members"),
                                     o.at("prestige_before"), o.at("payout_before"), o.at("payout"),
                                     o.at("rank_before"), o.at("rank"), o.at("bids"), o.at("omaha"),
                                     o.at("best_finish")});
}

TEST_F(ConferenceSummary, SetsTheSeasonBesideNow) {
  const json::array rows = summary();
  ASSERT_EQ(rows.size(), 4u);  // EE has neither members nor seasons
  EXPECT_EQ(json_keys(rows[0]),
            (std::vector<std::string>{"conference_id", "conference", "name", "members_before", "members",
                                      "prestige_before", "prestige", "payout_before", "payout", "rank_before", "rank",
                                      "bids", "omaha", "best_finish"}));
  // AL and BE tied at 50 before: AL first. The moved programs count under their old
  // conference before and their new one now; CE lost its only member and comes last.
  EXPECT_EQ(line(rows[0]), R"(["AL",2,1,5E1,1100000,1500000,2,1,1,1,"champion"])");
  // Both BE programs reached the field, so two bids, and 4's cws counts for Omaha. AL has one bid
  // from two members, as 2's finish of "conference" earns none. CE's 62 puts the tied pair at
  // ranks 2 and 3 before.
  EXPECT_EQ(line(rows[1]), R"(["BE",2,3,5E1,1100000,1173333,3,2,2,1,"cws"])");
  // DE exists only on the present side: its one member played 2031 for AL, so the season's figures
  // are null and the counts zero.
  EXPECT_EQ(line(rows[2]), R"(["DE",0,1,null,null,1000000,null,3,0,0,"none"])");
  // The reverse of DE: a season but no member now, so the current payout and rank are null. A
  // super finish is a bid but not Omaha.
  EXPECT_EQ(line(rows[3]), R"(["CE",1,0,6.2E1,1340000,null,1,null,1,0,"super"])");
  EXPECT_DOUBLE_EQ(rows[1].at("prestige").as_double(), 161.0 / 3.0);
  EXPECT_TRUE(rows[3].at("prestige").is_null());
  EXPECT_EQ(rows[0].at("name").as_string(), "Alpha");
}

TEST_F(ConferenceSummary, BeforeTheCloseOnlyNowIsFilled) {
  // The 2031 rows are still stored but belong to another year, so the before side is empty. CE now
  // has neither members nor a season of the year and drops out, leaving three rows.
  db->exec("UPDATE game SET year = 2032");
  const json::array rows = summary();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(line(rows[0]), R"(["AL",0,1,null,null,1500000,null,1,0,0,"none"])");
  EXPECT_EQ(line(rows[1]), R"(["BE",0,3,null,null,1173333,null,2,0,0,"none"])");
  EXPECT_EQ(line(rows[2]), R"(["DE",0,1,null,null,1000000,null,3,0,0,"none"])");
}

TEST_F(ConferenceSummary, NeedsAnOpenSave) {
  // This destroys the save that db points into, so the test must not use db afterwards.
  session.open.reset();
  const Answer a = call(session, platform, "conference_summary");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "no save is open");
}

TEST(ConferenceRanks, TiesGoByAbbreviationThenName) {
  const app::ConferenceNames names = {{1, {"ZZ", "Zed"}}, {2, {"AA", "Bee"}}, {3, {"AA", "Ant"}}, {5, {"MM", "Em"}}};
  // 4 has no names, so among the equal means it goes first; 6 has no members.
  const app::ConferenceTallies tallies = {{1, {2, 100}}, {2, {1, 50}}, {3, {4, 200}}, {4, {2, 100}},
                                          {5, {4, 249}}, {6, {0, 0}}};
  const engine::RankMap ranks = app::rank_conferences(tallies, names);
  // Six tallies give five ranks: a conference without members gets none.
  EXPECT_EQ(ranks.size(), 5u);
  EXPECT_EQ(ranks.at(5), 1u);  // 62.25
  EXPECT_EQ(ranks.at(4), 2u);
  // 3 and 2 share the abbreviation AA, so the name decides: Ant before Bee.
  EXPECT_EQ(ranks.at(3), 3u);
  EXPECT_EQ(ranks.at(2), 4u);
  EXPECT_EQ(ranks.at(1), 5u);
}

}  // namespace
}  // namespace hm::test
