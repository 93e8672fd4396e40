/*
 * Runs the team statistics commands through the same call path as a client and checks the JSON or
 * error text that comes back. The three commands cover a program's ranks, a league table of the
 * programs and one program's player tables. The inherited fixture supplies games of 2027, and
 * individual tests then move the current year, change a conference or prune lines before asking
 * again. The main rule under test is the source of a year: box lines while it is current, stored
 * season rows once it is past.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/reply_json.hpp"
#include "app/lib/session.hpp"
#include "app/offseason/offseason_steps.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "tests/app/profile/season_close_fixture.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// The closed-season fixture's 2027 box lines, still live (the game row is in 2027): programs
// 1 and 3 played two games (one a regional), 2 and 4 one; only 1 and 2 pitched.
class TeamStatsCommands : public test::SeasonClose {
 protected:
  // The base fixture must run first because it creates the database. The raw pointer is taken
  // before the session becomes the owner; moving the unique_ptr leaves the database object where
  // it is, so save stays valid while the session holds it.
  void SetUp() override {
    test::SeasonClose::SetUp();
    save = db.get();
    session.open.emplace(OpenSave{"team-stats", std::move(db), {}});
  }

  // A refused command is recorded as a failure with its text, and a null value is returned so that
  // an error message is not parsed as JSON.
  json::value ok(std::string_view command, const std::string& args) {
    const test::Answer a = test::call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  // Gives back the answer whether or not the command succeeded, which suits exact empty replies
  // and error texts.
  std::string text(std::string_view command, const std::string& args) {
    return test::call(session, platform, command, args).text;
  }

  // Each key is followed by a blank, the last one too, so the expected strings end in a space. The
  // comparison covers the order of the keys as well as their names.
  static std::string keys(const json::value& v) {
    std::string out;
    for (const auto& kv : v.as_object()) out += std::string(kv.key()) + " ";
    return out;
  }
  // The result refers into the ranks passed in, so the caller has to keep that value alive while
  // using it. A missing key throws, since there is no object to refer to.
  static const json::object& column(const json::value& ranks, std::string_view key) {
    for (const json::value& r : ranks.as_array()) {
      if (r.at("key").as_string() == key) return r.as_object();
    }
    throw std::runtime_error("no column");
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  SQLite::Database* save = nullptr;
};

TEST_F(TeamStatsCommands, TeamRanksOfAProgramInTheCurrentYear) {
  const json::value ranks = ok("team_ranks", R"({"programId":1})");
  ASSERT_EQ(ranks.as_array().size(), 14u);
  EXPECT_EQ(keys(ranks.as_array()[0]),
            "key label title group kind value league national teams conference conference_teams ");
  // One run in two games, the regional among them.
  const json::object& rpg = column(ranks, "rpg");
  // Program 1 is compared with all four programs that played and, within its conference, with one
  // other.
  EXPECT_EQ(rpg.at("label").as_string(), "R/G");
  EXPECT_DOUBLE_EQ(rpg.at("value").as_double(), 0.5);
  EXPECT_EQ(rpg.at("teams").as_int64(), 4);
  EXPECT_EQ(rpg.at("conference_teams").as_int64(), 2);
  // Only the two programs that pitched are ranked in ERA: 27 x 3 / 39 beats 27 x 1 / 3.
  const json::object& era = column(ranks, "era");
  // That is about 2.08 against 9.0, and the lower value takes first place.
  EXPECT_DOUBLE_EQ(era.at("value").as_double(), 81.0 / 39);
  EXPECT_EQ(era.at("national").as_int64(), 1);
  EXPECT_EQ(era.at("teams").as_int64(), 2);
}

TEST_F(TeamStatsCommands, AProgramWithoutOutsIsUnrankedAndCountsInItsSeasonConference) {
  // Program 3 is in conference 2 now but played 2027 in conference 1.
  save->exec("UPDATE seasons SET conference_id = 1 WHERE program_id = 3");
  const json::value ranks = ok("team_ranks", R"({"programId":3})");
  // These columns have no value without outs, so the program has no place in them, neither
  // nationally nor in its conference.
  for (const char* key : {"era", "whip", "k9", "bb9", "hr9"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(column(ranks, key).at("national").is_null());
    EXPECT_TRUE(column(ranks, key).at("conference").is_null());
  }
  EXPECT_EQ(column(ranks, "avg").at("conference_teams").as_int64(), 3);
  // Runs against do not need outs here, so a program that recorded none is still ranked in this
  // column.
  EXPECT_FALSE(column(ranks, "ra").at("national").is_null());
}

TEST_F(TeamStatsCommands, NoRanksBeforeAGameOrForNoProgram) {
  // An unknown program is answered with an empty list and not with an error.
  EXPECT_EQ(text("team_ranks", R"({"programId":77})"), "[]");
  // With the current year moved to 2030 the 2027 lines no longer apply. The ranks become an empty
  // list, while the player tables keep their three keys with empty lists.
  save->exec("UPDATE game SET year = 2030");
  EXPECT_EQ(text("team_ranks", R"({"programId":1})"), "[]");
  EXPECT_EQ(text("team_stats", R"({"programId":1})"), R"({"batting":[],"pitching":[],"fielding":[]})");
  // A session without an open save is the case that gives an error text.
  Session closed;
  EXPECT_EQ(test::call(closed, platform, "team_ranks", R"({"programId":1})").text, "no save is open");
}

TEST_F(TeamStatsCommands, LeagueTeamStatsListsEveryProgramThatPlayed) {
  save->exec("UPDATE seasons SET conference_id = 1 WHERE program_id = 3");
  // A null season stands for the current year, so the reply must equal the one for 2027 character
  // by character.
  const json::value reply = ok("league_team_stats", R"({"season":null})");
  EXPECT_EQ(write_reply(reply), write_reply(ok("league_team_stats", R"({"season":2027})")));
  const json::array& columns = reply.at("columns").as_array();
  ASSERT_EQ(columns.size(), 14u);
  EXPECT_EQ(keys(columns[0]), "key label title group kind lower ");
  // The lower flag tells the reader of the table that small values are the good ones in this
  // column.
  EXPECT_EQ(columns[6].at("key").as_string(), "era");
  EXPECT_TRUE(columns[6].at("lower").as_bool());

  const json::array& teams = reply.at("teams").as_array();
  std::string schools;
  for (const json::value& t : teams) schools += std::string(t.at("school").as_string()) + ";";
  // Teams are sorted by school name, which also fixes the indexes used below: 1 is One U and 2 is
  // Three U.
  EXPECT_EQ(schools, "Four U;One U;Three U;Two U;");
  EXPECT_EQ(keys(teams[0]), "program_id school conference_id conference w l conf_w conf_l values ");
  // One U won both its games, the regional included; Three U shows its 2027 conference.
  EXPECT_EQ(teams[1].at("w").as_int64(), 2);
  EXPECT_EQ(teams[1].at("l").as_int64(), 0);
  EXPECT_EQ(teams[2].at("conference").as_string(), "AL");
  EXPECT_EQ(teams[2].at("conference_id").as_int64(), 1);
  // There is one value for each of the 14 columns, held in a plain array without keys, so the two
  // lists must keep the same length.
  EXPECT_EQ(teams[1].at("values").as_array().size(), 14u);
  EXPECT_DOUBLE_EQ(teams[1].at("values").as_array()[0].as_double(), 0.5);
  EXPECT_EQ(json::serialize(reply.at("years")), "[2027]");

  // A year without data keeps its columns, and the list of teams is empty.
  const json::value future = ok("league_team_stats", R"({"season":2031})");
  EXPECT_EQ(future.at("columns").as_array().size(), 14u);
  EXPECT_TRUE(future.at("teams").as_array().empty());
}

TEST_F(TeamStatsCommands, APitchingOnlyProgramIsLeftOut) {
  save->exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, "
             "prestige, roster_limit) VALUES (5, 2, 'Five U', 'Fives', 'E', 'OH', 40, -90, 50, 34)");
  test::add_player(*save, 7, 5, "RP");
  // The program gets a pitching line in an existing game but no batting line, and that is enough
  // to keep it out of both the league table and the ranks.
  test::add_pitching(*save, {.game = g34, .player = 7, .program = 5, .seq = 2, .outs = 3});
  const json::value reply = ok("league_team_stats", R"({"season":null})");
  for (const json::value& t : reply.at("teams").as_array()) EXPECT_NE(t.at("program_id").as_int64(), 5);
  EXPECT_EQ(text("team_ranks", R"({"programId":5})"), "[]");
}

// Once the year has closed and the next preseason pruned the box lines of other programs'
// games, the league table still shows every program's whole season.
TEST_F(TeamStatsCommands, AClosedYearOutlivesItsPrunedBoxLines) {
  // The reply has to be taken while the box lines still exist, as it is the reference for the one
  // built from stored rows.
  const std::string live = write_reply(ok("league_team_stats", R"({"season":2027})"));
  save->exec("UPDATE game SET year = 2028, phase = 'preseason'");
  // The order matters: the roll-up reads the box lines that the prune deletes. Swapped, there
  // would be nothing left to sum.
  roll_up_player_seasons(*save, 2027);
  prune_old_box_lines(*save, 2027, std::nullopt);
  // Shows that the prune without a user program removed all batting lines, so the equal reply
  // below cannot have come from them.
  ASSERT_EQ(save->execAndGet("SELECT COUNT(*) FROM batting_lines").getInt64(), 0);
  EXPECT_EQ(write_reply(ok("league_team_stats", R"({"season":2027})")), live);
}

// A past year that was never rolled up keeps only the user's box lines after the prune: it
// is neither offered nor shown from what is left.
TEST_F(TeamStatsCommands, APastYearWithoutSeasonRowsIsNotOffered) {
  save->exec("UPDATE game SET year = 2028, phase = 'preseason'");
  prune_old_box_lines(*save, 2027, 1);
  // Lines of program 1 must survive, or the empty answer below would prove nothing: the year is
  // left out despite them because it has no season rows.
  ASSERT_GT(save->execAndGet("SELECT COUNT(*) FROM batting_lines").getInt64(), 0);
  const json::value pruned = ok("league_team_stats", R"({"season":2027})");
  EXPECT_TRUE(pruned.at("teams").as_array().empty());
  EXPECT_EQ(json::serialize(pruned.at("years")), "[]");
}

TEST_F(TeamStatsCommands, TeamStatsHasThePlayersTablesOfTheCurrentYear) {
  const json::value reply = ok("team_stats", R"({"programId":1})");
  EXPECT_EQ(keys(reply), "batting pitching fielding ");
  ASSERT_EQ(reply.at("batting").as_array().size(), 1u);
  // His appearances at both positions are added up in one batting row, while fielding keeps them
  // apart.
  EXPECT_EQ(reply.at("batting").as_array()[0].at("pa").as_int64(), 9);
  ASSERT_EQ(reply.at("pitching").as_array().size(), 1u);
  // The same 39 outs that divide the 27 x 3 in the ranks test.
  EXPECT_EQ(reply.at("pitching").as_array()[0].at("outs").as_int64(), 39);
  // The shortstop who also played second has a row at each.
  const json::array& fielding = reply.at("fielding").as_array();
  ASSERT_EQ(fielding.size(), 2u);
  EXPECT_EQ(keys(fielding[0]),
            "player_id name year program_id position g pa outs po a e oaa fld rng arm frm ");
  EXPECT_EQ(fielding[0].at("player_id").as_int64(), 1);
  EXPECT_EQ(fielding[0].at("name").as_string(), "First1 Last1");
  // The rows follow the order of the positions, second base before short.
  EXPECT_EQ(fielding[0].at("position").as_string(), "2B");
  EXPECT_EQ(fielding[1].at("position").as_string(), "SS");
}

}  // namespace
}  // namespace hm::app
