/*
 * Checks the season preview from its small text helpers up to the full answer of the command. The
 * fixture builds a league in memory, freezes its poll and hands the save to a session; tests then
 * either call the command and read its JSON, or build the preview directly and read its fields.
 * Both ways use the same database, so rows a test writes through the raw connection show up in the
 * next preview. Later tests add games, last season's lines and departures before they build it.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/preview/preview_roster.hpp"
#include "app/preview/season_preview.hpp"
#include "app/standings/preseason_rankings.hpp"
#include "engine/preview/win_chance.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/json_keys.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

TEST(PreviewLineTexts, BattingAndPitchingLines) {
  engine::BattingLine b;
  b.ab = 250;
  b.h = 78;
  b.hr = 12;
  b.rbi = 45;
  // 78 hits in 250 at-bats are exactly .312. The leading zero is dropped, but a perfect average
  // further down keeps its 1.
  EXPECT_EQ(batting_line_text(b), ".312 \u00b7 12 HR \u00b7 45 RBI");
  // An empty line has no at-bats and must still read as .000, with no division by zero.
  EXPECT_EQ(batting_line_text({}), ".000 \u00b7 0 HR \u00b7 0 RBI");
  b.ab = 4;
  b.h = 4;
  EXPECT_EQ(batting_line_text(b), "1.000 \u00b7 12 HR \u00b7 45 RBI");

  engine::PitchingLine p;
  p.outs = 262;
  p.er = 10;
  p.so = 92;
  p.sv = 4;
  // 262 outs are 87 innings and one out, written 87.1, and 10 earned runs give 10 * 27 / 262 =
  // 1.03. Four saves are not enough here to replace the strikeouts.
  EXPECT_EQ(pitching_line_text(p), "1.03 ERA \u00b7 87.1 IP \u00b7 92 SO");
  p.outs = 95;
  p.er = 7;
  p.sv = 12;
  // 95 outs are 31 innings and two outs, and 7 * 27 / 95 rounds to 1.99. With 12 saves the last
  // figure changes from SO to SV.
  EXPECT_EQ(pitching_line_text(p), "1.99 ERA \u00b7 31.2 IP \u00b7 12 SV");
  EXPECT_EQ(pitching_line_text({}), "0.00 ERA \u00b7 0.0 IP \u00b7 0 SO");
}

// Two conferences of four with full rosters and the preseason poll of 2027; the user
// coaches program 1.
class SeasonPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto db = test::memory_save_at_version(43);
    test::build_league(*db, test::LeagueShape{});
    // Taken before the pointer is moved into the session. The move passes on ownership but leaves
    // the database where it is, so conn stays valid.
    conn = db.get();
    // The league has to exist by now, because the poll is worked out from it and stored; changes
    // to rosters afterwards leave the stored ranks alone.
    freeze_preseason_rankings(*conn);
    conn->exec("UPDATE game SET user_program_id = 1");
    session.open.emplace(OpenSave{"preview", std::move(db), {}});
  }
  // Goes through the command, so it also covers the JSON form. A refusal fails the test and yields
  // a JSON null.
  json::value preview() {
    const test::Answer a = test::call(session, platform, "season_preview");
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  // Ordered by id, so that tests can pick players by index and know which of two has the lower id.
  // Departed players are left out.
  std::vector<std::int64_t> roster(std::int64_t program) {
    SQLite::Statement st(*conn,
                         "SELECT id FROM players WHERE program_id = ?1 AND status = 'rostered' "
                         "ORDER BY id");
    st.bind(1, program);
    std::vector<std::int64_t> out;
    while (st.executeStep()) out.push_back(st.getColumn(0).getInt64());
    return out;
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  // Not owned: it points into the save held by session and is valid only while that save stays
  // open.
  SQLite::Database* conn = nullptr;
};

TEST_F(SeasonPreviewTest, FirstYearAnswersEveryKeyWithItsNulls) {
  const json::value p = preview();
  // The keys are compared as a list, so a key added, removed or renamed in the answer has to be
  // changed here as well.
  EXPECT_EQ(test::json_keys(p), (std::vector<std::string>{
                         "year", "school", "conference", "poll_rank", "conf_poll_rank",
                         "conf_size", "power", "power_rank", "units", "projection",
                         "conference_table", "last", "last_regular", "last_poll_rank",
                         "schedule", "sos_rank", "home_games", "away_games", "ranked_series",
                         "returning", "newcomers", "departures", "war_returning", "lineup",
                         "staff", "breakouts", "outlook"}));
  // The league has no season behind it, so everything that looks back is null and not zero.
  for (const char* k : {"last", "last_regular", "last_poll_rank", "war_returning"}) {
    EXPECT_TRUE(p.at(k).is_null()) << k;
  }
  EXPECT_EQ(p.at("school"), "School 1");
  EXPECT_EQ(p.at("conference"), "C1");
  EXPECT_EQ(p.at("conf_size"), 4);
  EXPECT_TRUE(p.at("schedule").as_array().empty());
  EXPECT_TRUE(p.at("departures").as_array().empty());
  EXPECT_EQ(test::json_keys(p.at("projection")),
            (std::vector<std::string>{"wins", "losses", "conf_wins", "conf_losses", "conf_place",
                                      "win_counts", "conf_title", "conf_tournament", "field",
                                      "national_seed", "super_regional", "cws", "champion"}));

  // The poll rank is the frozen one; the pick counts the conference's programs above it.
  const std::int64_t rank = p.at("poll_rank").as_int64();
  // Counts the C1 programs ranked above the user's. If two stand above, the pick is 3, whatever
  // the national ranks are.
  const std::int64_t above = test::count(
      *conn, "SELECT COUNT(*) FROM preseason_rankings r JOIN programs p ON p.id = r.program_id "
             "WHERE p.conference_id = 1 AND r.rank < " + std::to_string(rank));
  EXPECT_EQ(p.at("conf_poll_rank"), above + 1);
  const std::string poll = rank <= 25 ? "No. " + std::to_string(rank) + " in the preseason poll"
                                      : "Unranked in the preseason poll";
  // The conference has four programs, so above is at most 3 and "4th" covers the last case.
  EXPECT_EQ(p.at("outlook").as_array()[0].as_string(),
            poll + ", picked " + (above == 0 ? "1st" : above == 1 ? "2nd" : above == 2 ? "3rd" : "4th") +
                " in the C1.");

  // No games: the projected conference shares are level, so power orders the table.
  const json::array& table = p.at("conference_table").as_array();
  ASSERT_EQ(table.size(), 4u);
  for (std::size_t i = 1; i < table.size(); ++i) {
    EXPECT_GE(table[i - 1].at("power").as_double(), table[i].at("power").as_double());
  }

  // Units: labels in order, ranks within the eight programs, the conference at most four.
  const json::array& units = p.at("units").as_array();
  ASSERT_EQ(units.size(), 4u);
  const char* labels[] = {"Lineup", "Defense", "Rotation", "Bullpen"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(units[i].at("label"), labels[i]);
    // A conference's programs are part of the nation's, so a unit can't rank worse among them than
    // among all.
    EXPECT_GE(units[i].at("national").as_int64(), units[i].at("conference").as_int64());
    EXPECT_LE(units[i].at("national").as_int64(), 8);
    EXPECT_LE(units[i].at("conference").as_int64(), 4);
    EXPECT_TRUE(units[i].at("last").is_null());
  }

  // Lineup slots 1-9 and a rotation of four; freshmen without lines read "Freshman".
  const json::array& lineup = p.at("lineup").as_array();
  ASSERT_EQ(lineup.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(lineup[i].at("slot").as_string(), std::to_string(i + 1));
    const json::value& player = lineup[i].at("player");
    // Nobody has a stat line yet, so the text depends on the class alone, and WAR is null.
    EXPECT_EQ(player.at("line"), player.at("class") == "FR" ? "Freshman" : "Did not play");
    EXPECT_TRUE(player.at("war").is_null());
    EXPECT_GT(player.at("ovr").as_int64(), 0);
  }
  const json::array& staff = p.at("staff").as_array();
  ASSERT_GE(staff.size(), 4u);
  // The first four staff entries are the rotation, from Friday's starter to Tuesday's.
  EXPECT_EQ(staff[0].at("slot"), "Fri");
  EXPECT_EQ(staff[3].at("slot"), "Tue");
  EXPECT_EQ(staff[0].at("player").at("position"), "SP");
}

TEST_F(SeasonPreviewTest, ScheduleFormsSeriesWithWinChancesAndRecords) {
  // Week 1: three at home against program 2, the first two played; week 2: one more at
  // home, then one away against the same opponent.
  test::insert_game(*conn, 4, 1, 2, std::pair{5, 3}, true);
  // Days 4, 5 and 6 become Fri, Sat and Sun of week 1. Day 11 is seven after day 4, so it is
  // Friday of week 2.
  test::insert_game(*conn, 5, 1, 2, std::pair{2, 4}, true);
  test::insert_game(*conn, 6, 1, 2, std::nullopt, true);
  test::insert_game(*conn, 11, 1, 2, std::nullopt, true);
  test::insert_game(*conn, 12, 2, 1, std::nullopt, true);
  const SeasonPreview p = build_season_preview(*conn, 1);
  // Five games make three series: a new week starts one, and so does a change of venue against the
  // same opponent within week 2.
  ASSERT_EQ(p.schedule.size(), 3u);
  const ScheduleSeries& first = p.schedule[0];
  EXPECT_EQ(first.week, 1u);
  EXPECT_EQ(first.days, (std::vector<std::string_view>{"Fri", "Sat", "Sun"}));
  // The 5-3 win and the 2-4 loss; the unplayed third game is not counted.
  EXPECT_EQ(first.record, (SeriesRecord{1, 1}));
  const double home = engine::home_win_chance_by_rating(p.power, first.power);
  // Expected wins cover all three games at the same chance, including the two already played.
  EXPECT_DOUBLE_EQ(first.expected_wins, 3 * home);
  EXPECT_DOUBLE_EQ(first.win_prob, home);
  EXPECT_EQ(p.schedule[1].days, (std::vector<std::string_view>{"Fri"}));
  EXPECT_FALSE(p.schedule[1].record);
  EXPECT_FALSE(p.schedule[2].home);
  // The chance is worked out for the home side, so away from home the opponent's rating goes first
  // and the result is taken from 1.
  EXPECT_DOUBLE_EQ(p.schedule[2].win_prob,
                   1.0 - engine::home_win_chance_by_rating(first.power, p.power));
  EXPECT_EQ(p.home_games, 4u);
  EXPECT_EQ(p.away_games, 1u);
  EXPECT_EQ(p.ranked_series, 3u);  // eight programs: every poll rank is in the top 25
  // The projection counts the two results.
  EXPECT_GE(p.projection.wins, 1.0);
  EXPECT_LE(p.projection.wins, 4.0);
}

TEST_F(SeasonPreviewTest, AnOpponentWithoutPlayersIsRatedAsAShortRoster) {
  conn->exec("UPDATE players SET status = 'departed' WHERE program_id = 2");
  test::insert_game(*conn, 4, 1, 2, std::nullopt, true);
  const SeasonPreview p = build_season_preview(*conn, 1);
  ASSERT_EQ(p.schedule.size(), 1u);
  // An empty roster gets the fixed short-roster strength instead of an error, so the game can
  // still be given a win chance.
  EXPECT_DOUBLE_EQ(p.schedule[0].power, engine::team_rating(engine::kShortRosterStrength));
  EXPECT_GT(p.schedule[0].win_prob, 0.9);
  // This is the only game on the schedule, so the projected wins are about its win chance.
  EXPECT_GT(p.projection.wins, 0.9);
  // Only programs with a team strength make the conference table.
  EXPECT_EQ(p.conf_size, 3u);
}

TEST_F(SeasonPreviewTest, LastSeasonDeparturesNewcomersAndRisers) {
  // Read before anyone departs, since roster() would no longer return the two players who leave
  // below.
  const std::vector<std::int64_t> mine = roster(1);
  conn->exec(
      "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, rpi_rank, finish, "
      "prestige_before, prestige_after, conference_id) VALUES "
      "(1, 2026, 30, 25, 15, 10, 2, 40, 'regional', 50, 52, 1)");
  SQLite::Statement poll(*conn,
                         "INSERT INTO preseason_rankings (year, program_id, rank, power, lineup, "
                         "defense, rotation, bullpen) VALUES (2026, 1, 31, 500, 512, 487, 450, 400)");
  poll.exec();
  // Last season: two regular-season wins and a loss, and a postseason game that does not count.
  std::vector<std::int64_t> games;
  // Program 1 is at home against 2 and 4 and away at 3, which gives the two wins and the loss; the
  // regional game is there to be left out of the record.
  for (auto [home, away, stage] : {std::tuple{1, 2, "regular"}, {3, 1, "regular"},
                                   {1, 4, "regular"}, {1, 5, "regional"}}) {
    games.push_back(test::add_game(*conn, 2026, home, away, stage));
  }
  // A departed hitter, a departed two-way player and a returning hitter.
  const std::int64_t gone_hitter = mine[0];
  const std::int64_t two_way = mine[1];
  const std::int64_t returning = mine[2];
  // Each player gets the same line in all four games, so the season totals checked below are four
  // times these numbers.
  for (std::int64_t g : games) {
    test::add_batting(*conn, {g, gone_hitter, 1, "C", 5, 4, 2, 3, 1, 0, 1, 3});
    test::add_batting(*conn, {g, two_way, 1, "DH", 4, 4, 0, 1});
    test::add_pitching(*conn, {g, two_way, 1, 0, 15, 3, 1, 1, 1, 5});
    test::add_batting(*conn, {g, returning, 1, "1B", 4, 3, 1, 2, 0, 0, 0, 1, 1});
  }
  SQLite::Statement depart(*conn, "UPDATE players SET status = 'departed' WHERE id IN (?1, ?2)");
  depart.bind(1, gone_hitter);
  depart.bind(2, two_way);
  depart.exec();
  // Offseason gains: 7, 3 and 7 (the lower id first among equals), 1.
  SQLite::Statement dev(*conn, "INSERT INTO development (player_id, year, ovr_before, ovr_after) "
                               "VALUES (?1, 2026, ?2, ?3)");
  // The larger id of the two with 7 is written first, so the order of insertion can't pass for the
  // tie rule. The last player loses 5 points.
  const std::tuple<std::int64_t, int, int> gains[] = {
      {mine[5], 40, 47}, {mine[4], 50, 53}, {mine[3], 44, 51}, {mine[6], 60, 61}, {mine[7], 55, 50}};
  for (const auto& [id, before, after] : gains) {
    dev.bind(1, id);
    dev.bind(2, before);
    dev.bind(3, after);
    dev.exec();
    // A statement that has run must be reset before it can be bound and run again.
    dev.reset();
  }

  const SeasonPreview p = build_season_preview(*conn, 1);
  ASSERT_TRUE(p.last);
  EXPECT_EQ(p.last->finish, engine::SeasonFinish::regional);
  EXPECT_EQ(p.last_regular, (SeriesRecord{2, 1}));
  EXPECT_EQ(p.last_poll_rank, 31u);
  // The stored 512 reads as 51.2, and the bullpen's 400 as 40.0.
  EXPECT_EQ(p.units[0].last, 51.2);
  EXPECT_EQ(p.units[3].last, 40.0);

  // Departures carry last season's line and class; most WAR first.
  ASSERT_EQ(p.roster.departures.size(), 2u);
  EXPECT_GE(*p.roster.departures[0].war, *p.roster.departures[1].war);
  for (const PreviewPlayer& d : p.roster.departures) {
    // Adds the player's id to the message of any check that fails in this pass.
    SCOPED_TRACE(d.id);
    ASSERT_TRUE(d.war);
    SQLite::Statement name(*conn, "SELECT first_name || ' ' || last_name FROM players WHERE id = ?1");
    name.bind(1, d.id);
    ASSERT_TRUE(name.executeStep());
    EXPECT_EQ(d.name, name.getColumn(0).getString());
    EXPECT_GT(d.ovr, 0u);
    if (d.id == gone_hitter) {
      // 12 hits in 16 at-bats over four games. The regional counts here, though it does not count
      // in the regular-season record.
      EXPECT_EQ(d.line, ".750 \u00b7 4 HR \u00b7 12 RBI");
    } else {
      // Batted and pitched: listed once, with the pitching line.
      EXPECT_EQ(d.id, two_way);
      // 60 outs are 20 innings, and 4 earned runs give 4 * 27 / 60 = 1.80.
      EXPECT_EQ(d.line, "1.80 ERA \u00b7 20.0 IP \u00b7 20 SO");
    }
  }
  EXPECT_GE(p.roster.returning, 1u);

  ASSERT_EQ(p.roster.breakouts.size(), 3u);
  // Both gained 7, so the lower id leads; the gain of 3 comes third, and the players with 1 and -5
  // are not listed.
  EXPECT_EQ(p.roster.breakouts[0].id, std::min(mine[3], mine[5]));
  EXPECT_EQ(p.roster.breakouts[1].id, std::max(mine[3], mine[5]));
  EXPECT_EQ(p.roster.breakouts[2].id, mine[4]);
  EXPECT_EQ(p.roster.breakouts[0].after - p.roster.breakouts[0].before, 7u);

  // Newcomers are this year's freshmen, best first.
  const std::int64_t freshmen = test::count(
      *conn, "SELECT COUNT(*) FROM players WHERE program_id = 1 AND status = 'rostered' AND "
             "hs_class = 2026");
  // In 2027 the freshmen are those with hs_class 2026.
  EXPECT_EQ(p.roster.newcomers.size(), static_cast<std::size_t>(freshmen));
  for (std::size_t i = 1; i < p.roster.newcomers.size(); ++i) {
    EXPECT_GE(p.roster.newcomers[i - 1].ovr, p.roster.newcomers[i].ovr);
  }
}

TEST_F(SeasonPreviewTest, AProgramOutsideThePollIsPickedBelowItsConference) {
  // Only the user's poll row goes, so the roster and strength stay and the preview can still be
  // built.
  conn->exec("DELETE FROM preseason_rankings WHERE program_id = 1");
  const SeasonPreview p = build_season_preview(*conn, 1);
  EXPECT_FALSE(p.poll_rank);
  EXPECT_EQ(p.conf_poll_rank, 4u);  // the three other C1 programs, plus one
  EXPECT_EQ(p.outlook[0], "Unranked in the preseason poll, picked 4th in the C1.");
}

TEST_F(SeasonPreviewTest, Errors) {
  conn->exec("UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(test::call(session, platform, "season_preview").text, "choose a program first");
  conn->exec("UPDATE game SET user_program_id = 1");
  conn->exec("UPDATE players SET status = 'departed' WHERE program_id = 1");
  // The user's own empty roster is refused, whereas an opponent's is rated as a short one. The
  // program is set again first, or the earlier refusal would come back.
  EXPECT_EQ(test::call(session, platform, "season_preview").text, "no roster");
}

}  // namespace
}  // namespace hm::app
