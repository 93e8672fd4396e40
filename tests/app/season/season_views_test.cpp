/*
 * Runs view commands such as schedule, box_score and game_preview against a small league and
 * compares their JSON answers with SQL read straight from the same save. A typical test asks
 * before anything is played, moves the season on with the sim command or by writing rows itself,
 * then asks again. The order inside a test therefore matters: expectations of null scores or zero
 * totals hold only ahead of the first sim. Key lists are compared as vectors, so renaming, adding
 * or moving a field fails here. The plain TEST cases check the text, rate, win-chance and
 * bracket-name functions behind the views without a database.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/season_views/box_score.hpp"
#include "app/season_views/brackets_view.hpp"
#include "app/season_views/game_preview.hpp"
#include "engine/naming.hpp"
#include "engine/preview/win_chance.hpp"
#include "tests/app/gameday/gameday_fixture.hpp"
#include "tests/support/json_keys.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using test::count;

const auto keys = test::json_keys;

// Both home_week and game_preview are held to this one list, so a field added to the starter in
// one of them must be added in the other too.
const std::vector<std::string> kStarterKeys = {"player_id", "first_name", "last_name", "hometown",
                                               "home_state", "class", "throws", "w", "l",
                                               "outs", "er"};

// googletest builds a new fixture object for each TEST_F, so members are not carried from one test
// to the next. The save (db) and the ok() and error() calls come from the base class.
class SeasonViews : public test::GameDayLeague {
 protected:
  // The key is pasted in without escaping, so it has to be a plain name: id_arg("gameId", 7) gives
  // {"gameId":7}.
  std::string id_arg(const char* key, std::int64_t id) {
    return "{\"" + std::string(key) + "\":" + std::to_string(id) + "}";
  }
  // Two games on one day are told apart by the lower id, which keeps the pick repeatable. The
  // condition stands alone after WHERE, so an OR in it needs no brackets unless the caller adds an
  // AND.
  std::int64_t first_game(const std::string& where) {
    return count(*db, "SELECT id FROM games WHERE " + where + " ORDER BY day, id LIMIT 1");
  }
};

TEST_F(SeasonViews, ScheduleListsAProgramsGamesFromItsSide) {
  // With no ORDER BY this is whichever visitor the query meets first; the test needs just some
  // opponent that is sure to be on program 1's schedule.
  const std::int64_t rival = count(*db, "SELECT away_id FROM games WHERE home_id = 1 LIMIT 1");
  db->exec("INSERT INTO rivalries (program_a, program_b, since, heat) VALUES (1, " +
           std::to_string(rival) + ", 2020, 1.0)");
  const json::value before = ok("schedule", R"({"programId":1})");
  // A reference into before, which has to stay alive as long as games is used.
  const json::array& games = before.as_array();
  ASSERT_EQ(static_cast<std::int64_t>(games.size()),
            count(*db, "SELECT COUNT(*) FROM games WHERE home_id = 1 OR away_id = 1"));
  EXPECT_EQ(keys(games[0]), (std::vector<std::string>{"id", "day", "week", "weekday", "stage",
                                                      "home", "conference", "opponent_id",
                                                      "opponent", "runs_for", "runs_against",
                                                      "managed", "rival"}));
  // Days count from 0 and weeks from 1: day 6 is in week 1, day 7 gives 7 / 7 + 1 = 2. The rival
  // flag must be set in games at home and away alike, and be false for other opponents.
  for (std::size_t i = 0; i < games.size(); ++i) {
    const json::value& g = games[i];
    const std::int64_t day = g.at("day").as_int64();
    EXPECT_EQ(g.at("week"), day / 7 + 1);
    EXPECT_TRUE(g.at("runs_for").is_null() && g.at("runs_against").is_null());
    EXPECT_EQ(g.at("rival").as_bool(), g.at("opponent_id") == rival);
    if (i > 0) EXPECT_LE(games[i - 1].at("day").as_int64(), day);
  }
  // An unknown program is answered with an empty list, not an error.
  EXPECT_EQ(ok("schedule", R"({"programId":999})"), json::array());

  ok("sim", R"({"scope":"week"})");
  const json::value after = ok("schedule", R"({"programId":1})");
  // The list runs in day order, so its first entry is the program's earliest game, which one
  // simulated week is expected to have reached.
  const json::value& played = after.at(0);
  const std::int64_t id = played.at("id").as_int64();
  const bool home = played.at("home").as_bool();
  // runs_for follows the program, not the home side: in an away game it must equal away_runs.
  EXPECT_EQ(played.at("runs_for"),
            count(*db, std::string("SELECT ") + (home ? "home_runs" : "away_runs") +
                           " FROM games WHERE id = " + std::to_string(id)));
}

TEST_F(SeasonViews, NationalGamesListAWeeksRegularSeasonGames) {
  // Weeks outside the regular season, zero and negative ones included, give an empty list rather
  // than an error.
  for (const char* week : {"0", "15", "-3"}) {
    EXPECT_EQ(ok("national_games", std::string(R"({"week":)") + week + "}"), json::array());
  }
  // A postseason game on a day of week 2 is not listed.
  db->exec("INSERT INTO games (year, day, stage, home_id, away_id) VALUES (2027, 9, 'conference', 1, 2)");
  // Picks a week 2 game whose home id is the larger and stores the pair smaller id first. A game
  // of 5 at home to 2 is kept as (2, 5), so the view finds the rivalry only if it looks for the
  // pair without regard to who is at home.
  db->exec("INSERT INTO rivalries (program_a, program_b, since, heat) SELECT MIN(home_id, away_id), "
           "MAX(home_id, away_id), 2020, 1.0 FROM (SELECT home_id, away_id FROM games WHERE "
           "stage = 'regular' AND day BETWEEN 7 AND 13 AND home_id > away_id LIMIT 1)");
  // Held by value, as the reply it is taken from is a temporary that ends with this statement.
  const json::array games = ok("national_games", R"({"week":2})").as_array();
  ASSERT_EQ(static_cast<std::int64_t>(games.size()),
            count(*db, "SELECT COUNT(*) FROM games WHERE stage = 'regular' AND day BETWEEN 7 AND 13"));
  EXPECT_EQ(keys(games[0]),
            (std::vector<std::string>{"id", "day", "week", "weekday", "home_id", "home", "away_id",
                                      "away", "home_runs", "away_runs", "home_hits", "away_hits",
                                      "home_errors", "away_errors", "conference", "rival"}));
  std::size_t rivals = 0;
  for (std::size_t i = 0; i < games.size(); ++i) {
    const json::value& g = games[i];
    EXPECT_EQ(g.at("week"), 2);
    EXPECT_TRUE(g.at("home_runs").is_null() && g.at("away_errors").is_null());
    EXPECT_EQ(g.at("home").as_string(), "School " + std::to_string(g.at("home_id").as_int64()));
    if (g.at("rival").as_bool()) ++rivals;
    if (i > 0) {
      const json::value& p = games[i - 1];
      // Strictly rising by day and then id, which also rules out the same game being listed twice.
      EXPECT_TRUE(p.at("day").as_int64() < g.at("day").as_int64() ||
                  (p.at("day") == g.at("day") && p.at("id").as_int64() < g.at("id").as_int64()));
    }
  }
  // At least one, not exactly one, since the same two programs may meet more than once in the
  // week.
  EXPECT_GE(rivals, 1u);  // the rival pair was stored the other way round
  // Takes the added conference game away again before the weeks are simulated, leaving the regular
  // schedule to be played.
  db->exec("DELETE FROM games WHERE stage = 'conference'");

  ok("sim", R"({"scope":{"to_week":3}})");
  const json::value after = ok("national_games", R"({"week":2})");
  const json::value& played = after.at(0);
  EXPECT_EQ(played.at("home_runs"),
            count(*db, "SELECT home_runs FROM games WHERE id = " + std::to_string(played.at("id").as_int64())));
  EXPECT_FALSE(played.at("home_errors").is_null());
}

// A piece that is not a whole number is dropped without leaving a zero, so later innings move up:
// "1,,2" gives two innings, not three. One leading plus is accepted, but a lone plus, a minus, a
// double plus or a trailing space spoils the piece. 4294967295 is the largest 32-bit value; one
// more is dropped rather than wrapped to 0.
TEST(BoxScoreText, InningsReadOnlyWholeRuns) {
  struct Case {
    const char* text;
    std::vector<std::uint32_t> runs;
  };
  const Case cases[] = {
      {"1,,2", {1, 2}},      {"0,+3,x", {0, 3}},      {"", {}},
      {"+,-1,++2,3 ", {}},   {"4294967295,4294967296", {4294967295u}},
      {"0,0,0,0,0,0,0,0,0,1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_innings(c.text), c.runs);
  }
  EXPECT_EQ(box_name("Gavin", "Castillo"), "G. Castillo");
  // The initial is a whole UTF-8 character: Á takes two bytes, and cutting after the first would
  // leave broken text.
  EXPECT_EQ(box_name("Ángel", "Ruiz"), "Á. Ruiz");
  // With no first name a space stands in for the initial, hence the leading blank.
  EXPECT_EQ(box_name("", "Ruiz"), " . Ruiz");
}

TEST_F(SeasonViews, BoxScoreOfAPlayedGame) {
  const std::int64_t unplayed = first_game("home_id = 1 OR away_id = 1");
  EXPECT_EQ(error("box_score", id_arg("gameId", 999999)), "that game doesn't exist");
  // A known but unplayed game gets its own message, apart from the one for an unknown id, so this
  // has to be asked before the sim.
  EXPECT_EQ(error("box_score", id_arg("gameId", unplayed)), "that game hasn't been played");

  ok("sim", R"({"scope":"week"})");
  // A non-null home_runs is what marks a game as played. The brackets are needed because AND binds
  // tighter than OR.
  const std::int64_t game = first_game("home_runs IS NOT NULL AND (home_id = 1 OR away_id = 1)");
  const json::value box = ok("box_score", id_arg("gameId", game));
  EXPECT_EQ(keys(box), (std::vector<std::string>{"id", "year", "week", "weekday", "stage", "teams"}));
  EXPECT_EQ(box.at("year"), 2027);
  const json::array& teams = box.at("teams").as_array();
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_EQ(keys(teams[0]), (std::vector<std::string>{"program_id", "school", "nickname", "runs",
                                                      "hits", "errors", "innings", "batting",
                                                      "pitching"}));
  // The away side comes first in teams and the home side second; the line-score checks further
  // down rely on the same order.
  EXPECT_EQ(teams[0].at("program_id"), count(*db, "SELECT away_id FROM games WHERE id = " + std::to_string(game)));
  for (std::size_t side = 0; side < 2; ++side) {
    const json::value& t = teams[side];
    std::uint64_t sum = 0;
    for (const json::value& r : t.at("innings").as_array()) sum += r.as_int64();
    EXPECT_EQ(t.at("runs"), static_cast<std::int64_t>(sum));
    const std::string program = std::to_string(t.at("program_id").as_int64());
    // Shared tail of the three queries below, limiting them to one side's lines. It starts with a
    // space because it is appended directly to a table name.
    const std::string lines = " WHERE game_id = " + std::to_string(game) + " AND program_id = " + program;
    EXPECT_EQ(static_cast<std::int64_t>(t.at("batting").as_array().size()),
              count(*db, "SELECT COUNT(*) FROM batting_lines" + lines));
    // The pitcher with seq 0 has to head the list.
    EXPECT_EQ(t.at("pitching").at(0).at("player_id"),
              count(*db, "SELECT player_id FROM pitching_lines" + lines + " AND seq = 0"));
    // Starts below any slot so that slot 0 passes. Equal neighbours are allowed, as several
    // batters can share a slot in the order.
    std::int64_t last_slot = -1;
    for (const json::value& b : t.at("batting").as_array()) {
      const std::int64_t slot = count(*db, "SELECT slot FROM batting_lines" + lines +
                                               " AND player_id = " + std::to_string(b.at("player_id").as_int64()));
      EXPECT_GE(slot, last_slot);
      last_slot = slot;
    }
  }
  EXPECT_EQ(keys(teams[1].at("batting").at(0)),
            (std::vector<std::string>{"player_id", "name", "position", "ab", "r", "h", "rbi", "bb",
                                      "so", "doubles", "triples", "hr", "sb", "entered"}));
  // The first batter listed did not come in during the game, so entered is null for him.
  EXPECT_TRUE(teams[1].at("batting").at(0).at("entered").is_null());
  EXPECT_EQ(keys(teams[1].at("pitching").at(0)),
            (std::vector<std::string>{"player_id", "name", "outs", "h", "r", "er", "bb", "so", "hr",
                                      "pitches", "decision"}));

  // The line-score text is read as stored; pruned lines leave the score.
  db->exec("UPDATE games SET linescore = '1,,2|0,+3,x' WHERE id = " + std::to_string(game));
  // With both line tables emptied for this game, the answer can draw on nothing but the games row
  // for its score and innings.
  db->exec("DELETE FROM batting_lines WHERE game_id = " + std::to_string(game));
  db->exec("DELETE FROM pitching_lines WHERE game_id = " + std::to_string(game));
  const json::value pruned = ok("box_score", id_arg("gameId", game));
  // The text before the bar belongs to the away side: "1,,2" reads as [1,2]. The part after it,
  // "0,+3,x", reads as [0,3] for the home side.
  EXPECT_EQ(pruned.at("teams").at(0).at("innings"), json::parse("[1,2]"));
  EXPECT_EQ(pruned.at("teams").at(1).at("innings"), json::parse("[0,3]"));
  EXPECT_EQ(pruned.at("teams").at(1).at("batting"), json::array());
  db->exec("UPDATE games SET linescore = '4,4' WHERE id = " + std::to_string(game));
  // Without a bar there is no second half, so the home side gets an empty list and the request
  // still succeeds.
  EXPECT_EQ(ok("box_score", id_arg("gameId", game)).at("teams").at(1).at("innings"), json::array());
}

TEST_F(SeasonViews, HomeWeekListsTheProgramsNextWeekWithItsStarters) {
  const json::value first = ok("home_week", R"({"programId":1})");
  EXPECT_EQ(keys(first), (std::vector<std::string>{"games", "rpi"}));
  EXPECT_EQ(first.at("rpi"), json::array());
  const json::array& games = first.at("games").as_array();
  ASSERT_FALSE(games.empty());
  // The expected week is found from the program's earliest game, as its schedule need not begin in
  // week 1.
  const std::int64_t first_day = count(*db, "SELECT MIN(day) FROM games WHERE home_id = 1 OR away_id = 1");
  EXPECT_EQ(static_cast<std::int64_t>(games.size()),
            count(*db, "SELECT COUNT(*) FROM games WHERE (home_id = 1 OR away_id = 1) AND day / 7 = " +
                           std::to_string(first_day / 7)));
  EXPECT_EQ(keys(games[0]), (std::vector<std::string>{"game_id", "day", "week", "weekday", "stage",
                                                      "home", "conference", "opponent_id", "ours",
                                                      "theirs"}));
  for (const json::value& g : games) {
    EXPECT_EQ(g.at("week"), first_day / 7 + 1);
    EXPECT_EQ(keys(g.at("ours")), kStarterKeys);
    // Nothing has been played, so the starter's season sums are still zero.
    EXPECT_EQ(g.at("ours").at("outs"), 0);
    const std::string id = std::to_string(g.at("game_id").as_int64());
    EXPECT_EQ(g.at("opponent_id"),
              count(*db, "SELECT CASE WHEN home_id = 1 THEN away_id ELSE home_id END FROM games WHERE id = " + id));
    // The starters are the pitchers of the two programs the staff would send out.
    EXPECT_EQ(count(*db, "SELECT program_id FROM players WHERE id = " +
                             std::to_string(g.at("ours").at("player_id").as_int64())), 1);
    EXPECT_EQ(count(*db, "SELECT program_id FROM players WHERE id = " +
                             std::to_string(g.at("theirs").at("player_id").as_int64())),
              g.at("opponent_id").as_int64());
  }
  // The preview of the same game names the same probable starters.
  const json::value preview = ok("game_preview", id_arg("gameId", games[0].at("game_id").as_int64()));
  // teams holds the away side at 0 and the home side at 1, so the program's own index depends on
  // where it plays.
  const std::size_t ours = games[0].at("home").as_bool() ? 1 : 0;
  EXPECT_EQ(preview.at("teams").at(ours).at("starter"), games[0].at("ours"));

  ok("sim", R"({"scope":"week"})");
  ok("sim", R"({"scope":"week"})");
  // A set drops duplicates, so if two of the eight programs shared a latest rank, it would hold
  // fewer than eight values and the comparison below would fail.
  std::set<std::int64_t> ranks;
  for (std::int64_t program = 1; program <= 8; ++program) {
    const json::value week = ok("home_week", id_arg("programId", program));
    const json::array& rpi = week.at("rpi").as_array();
    ASSERT_FALSE(rpi.empty());
    EXPECT_EQ(keys(rpi[0]), (std::vector<std::string>{"week", "rank"}));
    // The last entry of rpi is the newest week's rank.
    ranks.insert(rpi.back().at("rank").as_int64());
  }
  EXPECT_EQ(ranks, (std::set<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));  // no ties
  EXPECT_EQ(ok("home_week", R"({"programId":999})"),
            json::parse(R"({"games":[],"rpi":[]})"));
}

// Which games the week lists, from the program's own next unplayed game; results are set
// straight in the table, as only the list is looked at.
TEST_F(SeasonViews, HomeWeekListsOneWeekOrOnePostseasonGame) {
  const auto listed = [&] {
    std::vector<std::int64_t> ids;
    const json::value week = ok("home_week", R"({"programId":1})");
    for (const json::value& g : week.at("games").as_array()) {
      ids.push_back(g.at("game_id").as_int64());
    }
    return ids;
  };
  // The condition is joined with AND and not bracketed, so one containing OR would have to bring
  // its own brackets. The order by day and id is the one the view is expected to use.
  const auto ids_of = [&](const std::string& where) {
    std::vector<std::int64_t> ids;
    SQLite::Statement st(*db, "SELECT id FROM games WHERE (home_id = 1 OR away_id = 1) AND " +
                                  where + " ORDER BY day, id");
    while (st.executeStep()) ids.push_back(st.getColumn(0).getInt64());
    return ids;
  };
  // Gives the program's matching games a 2-1 home win. That is enough to count them as played,
  // with no lines written.
  const auto play = [&](const std::string& where) {
    db->exec("UPDATE games SET home_runs = 2, away_runs = 1 WHERE (home_id = 1 OR away_id = 1) AND " +
             where);
  };
  const std::int64_t week = count(*db, "SELECT MIN(day) / 7 FROM games WHERE home_id = 1 OR away_id = 1");
  const std::string in_week = "day / 7 = " + std::to_string(week);
  const std::vector<std::int64_t> whole = ids_of(in_week);
  // With a single game, playing it would finish the week and the "rest of that week" case could
  // not be seen.
  ASSERT_GE(whole.size(), 2u);

  // The first game played: the rest of that week, never the next week's.
  play("id = " + std::to_string(whole[0]));
  EXPECT_EQ(listed(), std::vector<std::int64_t>(whole.begin() + 1, whole.end()));
  // The whole week played: the program's next week with games.
  play(in_week);
  const std::int64_t next = count(*db, "SELECT MIN(day) / 7 FROM games WHERE (home_id = 1 OR "
                                       "away_id = 1) AND home_runs IS NULL");
  EXPECT_EQ(listed(), ids_of("day / 7 = " + std::to_string(next)));

  // In the postseason only the next game, with the week of its own day.
  play("stage = 'regular'");
  // The later game, day 101, is inserted first and so gets the lower id; picking day 100 shows
  // that the day decides, not the order of insertion. Program 1 is the home side in one and the
  // visitor in the other.
  db->exec("INSERT INTO games (year, day, stage, home_id, away_id) VALUES (2027, 101, 'regional', 1, 2), "
           "(2027, 100, 'regional', 3, 1)");
  const json::array games = ok("home_week", R"({"programId":1})").at("games").as_array();
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].at("day"), 100);
  // Day 100 is 100 / 7 + 1 = week 15, and 100 % 7 = 2 makes it a Wednesday, with Monday as day 0.
  EXPECT_EQ(games[0].at("week"), 15);
  EXPECT_EQ(games[0].at("weekday"), "Wed");
  EXPECT_FALSE(games[0].at("home").as_bool());
  EXPECT_EQ(games[0].at("opponent_id"), 3);
}

// The pitchers are taken from the opponent, not from program 1, yet home_week fails as well,
// because it names the other side's starter too. The game is the program's first, so it lies in
// the week home_week lists.
TEST_F(SeasonViews, ShortRostersAnswerTheStaffsMessage) {
  const std::int64_t game = first_game("home_id = 1 OR away_id = 1");
  const std::int64_t other = count(*db, "SELECT CASE WHEN home_id = 1 THEN away_id ELSE home_id END "
                                        "FROM games WHERE id = " + std::to_string(game));
  db->exec("UPDATE players SET status = 'departed' WHERE program_id = " + std::to_string(other) +
           " AND position IN ('SP', 'RP')");
  const std::string text = "School " + std::to_string(other) + " has no pitcher";
  EXPECT_EQ(error("home_week", R"({"programId":1})"), text);
  EXPECT_EQ(error("game_preview", id_arg("gameId", game)), text);
  // Now nobody is left on that roster, and the answer turns from the missing pitcher to the
  // missing roster.
  db->exec("UPDATE players SET status = 'departed' WHERE program_id = " + std::to_string(other));
  EXPECT_EQ(error("game_preview", id_arg("gameId", game)), "no roster");
}

TEST(WinChance, EvenTeamsFavourTheHomeSide) {
  const engine::TeamStrength even{50, 50, 50, 50};
  EXPECT_NEAR(engine::home_win_chance(even, even), 0.5372, 5e-5);
  EXPECT_NEAR(engine::home_win_chance(even, {60, 50, 50, 50}), 0.7701, 5e-5);
  EXPECT_NEAR(engine::home_win_chance({60, 50, 50, 50}, even), 0.2868, 5e-5);
}

TEST(PreviewRates, AveragesAndOpsFromSeasonSums) {
  // No at-bats and no plate appearances must give 0, not the NaN of a zero division.
  EXPECT_EQ(batting_rates(0, 0, 0, 0, 0, 0, 0, 0).avg, 0.0);
  EXPECT_EQ(batting_rates(0, 0, 0, 0, 0, 0, 0, 0).ops, 0.0);
  const BattingRates walks = batting_rates(0, 0, 0, 0, 0, 3, 1, 0);
  EXPECT_EQ(walks.avg, 0.0);
  // Without an at-bat slugging counts as 0, while on-base is a full 1.0, so OPS is 1.0 though the
  // average stays 0.
  EXPECT_EQ(walks.ops, 1.0);
  // 3 for 10 with a double and a home run, 2 walks, a sacrifice fly.
  const BattingRates r = batting_rates(10, 3, 1, 0, 1, 2, 0, 1);
  EXPECT_DOUBLE_EQ(r.avg, 0.3);
  // On-base is (3 + 2) / (10 + 2 + 1) = 5/13, the sacrifice fly counting in the divisor. Slugging
  // is a single, a double and a home run, 1 + 2 + 4 = 7 bases in 10 at-bats, or 0.7.
  EXPECT_DOUBLE_EQ(r.ops, 5.0 / 13.0 + 0.7);
}

TEST_F(SeasonViews, GamePreviewOfAComingGame) {
  const std::int64_t game = first_game("home_id = 1 OR away_id = 1");
  const json::value p = ok("game_preview", id_arg("gameId", game));
  EXPECT_EQ(keys(p), (std::vector<std::string>{"id", "week", "weekday", "stage", "conference",
                                               "rival", "teams", "home_win", "meetings"}));
  EXPECT_EQ(p.at("meetings"), json::array());
  EXPECT_FALSE(p.at("rival").as_bool());
  const json::array& teams = p.at("teams").as_array();
  EXPECT_EQ(keys(teams[0]), (std::vector<std::string>{"program_id", "school", "w", "l", "conf_w",
                                                      "conf_l", "rpi_rank", "last10", "streak",
                                                      "starter", "units", "lineup"}));
  EXPECT_EQ(teams[0].at("program_id"), count(*db, "SELECT away_id FROM games WHERE id = " + std::to_string(game)));
  EXPECT_TRUE(teams[0].at("rpi_rank").is_null());  // nothing played yet
  EXPECT_EQ(teams[0].at("last10"), json::parse("[0,0]"));
  EXPECT_EQ(keys(teams[0].at("starter")), kStarterKeys);
  // Reads the four numbers back in the field order of TeamStrength; a reordered units list would
  // give a different chance below.
  const auto units = [&](std::size_t side) {
    const json::array& u = teams[side].at("units").as_array();
    return engine::TeamStrength{u[0].as_double(), u[1].as_double(), u[2].as_double(), u[3].as_double()};
  };
  // Compared exactly, so home_win must come from the very units sent in the reply, away side
  // first, with no rounding of one but not the other.
  EXPECT_EQ(p.at("home_win").as_double(), engine::home_win_chance(units(0), units(1)));
  const json::array& lineup = teams[1].at("lineup").as_array();
  ASSERT_EQ(lineup.size(), 9u);
  EXPECT_EQ(keys(lineup[0]), (std::vector<std::string>{"player_id", "name", "position", "bats", "pa",
                                                      "avg", "ops", "hr"}));
  std::set<std::string> positions;
  for (const json::value& h : lineup) {
    positions.insert(std::string(h.at("position").as_string()));
    EXPECT_EQ(h.at("pa"), 0);
    EXPECT_EQ(h.at("ops"), 0.0);
  }
  // Nine different positions among nine batters means that no position is filled twice.
  EXPECT_EQ(positions.size(), 9u);

  // Once played it has no preview; the programs' next meeting lists it from its home side.
  ok("sim", R"({"scope":"phase"})");
  EXPECT_TRUE(ok("game_preview", id_arg("gameId", game)).is_null());
  // Swaps the two sides, so the old home team is now the visitor, and uses day 120 of the final
  // stage, which must not count as a conference game.
  db->exec("INSERT INTO games (year, day, stage, home_id, away_id) SELECT 2027, 120, 'final', "
           "away_id, home_id FROM games WHERE id = " + std::to_string(game));
  const std::int64_t again = db->getLastInsertRowid();
  const json::value later = ok("game_preview", id_arg("gameId", again));
  EXPECT_FALSE(later.at("conference").as_bool());
  const json::array& meetings = later.at("meetings").as_array();
  ASSERT_FALSE(meetings.empty());
  EXPECT_EQ(keys(meetings[0]), (std::vector<std::string>{"game_id", "week", "weekday", "stage",
                                                        "home_id", "home_runs", "away_runs"}));
  // This was program 1's first game of the season, so no meeting of the two can be earlier;
  // finding it at the front shows that the list runs from the oldest.
  EXPECT_EQ(meetings[0].at("game_id"), game);
  // The host of the first meeting is the away side of the new game, and so stands at index 0.
  EXPECT_EQ(meetings[0].at("home_id"), later.at("teams").at(0).at("program_id"));
  EXPECT_EQ(meetings[0].at("home_runs"), count(*db, "SELECT home_runs FROM games WHERE id = " + std::to_string(game)));
  EXPECT_GT(later.at("teams").at(1).at("lineup").at(0).at("pa").as_int64(), 0);

  // The game already has a result, which above gave null. Moved to another year it gives the error
  // instead, so the season is checked before the result.
  db->exec("UPDATE games SET year = 2026 WHERE id = " + std::to_string(game));
  EXPECT_EQ(error("game_preview", id_arg("gameId", game)), "that game isn't on this season's slate");
  EXPECT_EQ(error("game_preview", id_arg("gameId", 999999)), "that game isn't on this season's slate");
}

// A conference bracket's number is ten times the conference plus a last digit: 50 is the
// championship of conference 5, 51 its tournament, 53 its pod 3. An empty abbreviation leaves the
// leading space, as in " Tournament". A regional has no base name, because it is named after a
// school that this function is not given.
TEST(BracketNames, ByStageAndNumber) {
  engine::Naming naming = engine::default_naming();
  // Set to names of the test's own, so a name built into the function instead of read from naming
  // would be caught.
  naming.series_short = "XS";
  naming.finals = "Big Finals";
  struct Case {
    const char* stage;
    std::int64_t number;
    const char* abbrev;
    const char* name;
  };
  const Case cases[] = {
      {"cws", 2, "", "XS Bracket 2"},       {"conference", 50, "C5", "C5 Championship"},
      {"conference", 51, "C5", "C5 Tournament"}, {"conference", 53, "C5", "C5 Pod 3"},
      {"conference", 71, "", " Tournament"}, {"regional", 3, "", ""},
      {"final", 1, "", "Big Finals"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base_bracket_name(c.stage, c.number, c.abbrev, naming), c.name);
  }
}

TEST_F(SeasonViews, BracketsWithTheirNamesSeedsAndGames) {
  EXPECT_EQ(ok("brackets"), json::array());
  db->exec("UPDATE game SET naming = '{\"series_short\":\"XS\",\"finals\":\"Big Finals\"}'");
  // Conference 1 plays in pods 11 and 12 and a championship 10; conference 2 has one
  // tournament; 91 names a conference that does not exist.
  db->exec("INSERT INTO brackets (id, year, stage, number, format, first_day) VALUES "
           "(1, 2027, 'conference', 11, 'double_elim', 100), (2, 2027, 'conference', 12, 'double_elim', 100), "
           "(3, 2027, 'conference', 10, 'single', 103), (4, 2027, 'conference', 21, 'double_elim', 100), "
           "(5, 2027, 'conference', 91, 'single', 100), (6, 2027, 'regional', 1, 'double_elim', 110), "
           "(7, 2027, 'regional', 2, 'double_elim', 110), (8, 2027, 'super', 1, 'series', 117), "
           "(9, 2027, 'cws', 1, 'double_elim', 124), (10, 2027, 'final', 1, 'series', 131), "
           "(11, 2026, 'final', 1, 'series', 131)");
  // Seed 2 is inserted before seed 1 for the first bracket, so the answer must sort by seed. The
  // top seed names a regional or super regional: program 5 gives "School 5 Regional", while
  // bracket 7 has no teams and keeps just " Regional".
  db->exec("INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES (1, 2, 3), (1, 1, 2), "
           "(6, 1, 5), (6, 2, 6), (8, 1, 7)");
  // Slot 0 is played a day after slot 1, which tells order by slot from order by day. Programs 2
  // and 3 win one game each, 6-4 and 1-0, and the third game has no score yet.
  db->exec("INSERT INTO games (year, day, stage, bracket_id, slot, home_id, away_id, home_runs, away_runs) VALUES "
           "(2027, 100, 'conference', 1, 1, 2, 3, 6, 4), (2027, 101, 'conference', 1, 0, 3, 2, 1, 0), "
           "(2027, 102, 'conference', 1, 2, 2, 3, NULL, NULL)");
  db->exec("UPDATE brackets SET champion_id = 3 WHERE id = 1");
  const json::array brackets = ok("brackets").as_array();
  // Eleven brackets were stored; the final of 2026 is left out because it belongs to another
  // season.
  ASSERT_EQ(brackets.size(), 10u);
  std::vector<std::string> names;
  for (const json::value& b : brackets) names.emplace_back(b.at("name").as_string());
  // Number 11 reads "C1 Pod 1" beside that conference's 12 and 10, whereas 21, alone in its
  // conference, stays "C2 Tournament". The view has to look at the other brackets for this, since
  // the number by itself gives "Tournament" for a last digit of 1.
  EXPECT_EQ(names, (std::vector<std::string>{"C1 Pod 1", "C1 Pod 2", "C1 Championship",
                                             "C2 Tournament", " Tournament", "School 5 Regional",
                                             " Regional", "School 7 Super Regional", "XS Bracket 1",
                                             "Big Finals"}));
  const json::value& pod = brackets[0];
  EXPECT_EQ(keys(pod), (std::vector<std::string>{"id", "stage", "number", "name", "format",
                                                 "champion_id", "teams", "games"}));
  EXPECT_EQ(pod.at("format"), "double_elim");
  EXPECT_EQ(pod.at("champion_id"), 3);
  EXPECT_TRUE(brackets[1].at("champion_id").is_null());
  // The unplayed third game adds to neither record, so both teams stand at one win and one loss.
  EXPECT_EQ(pod.at("teams"), json::parse(R"([{"seed":1,"program_id":2,"school":"School 2","w":1,"l":1},)"
                                         R"({"seed":2,"program_id":3,"school":"School 3","w":1,"l":1}])"));
  const json::array& games = pod.at("games").as_array();
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(keys(games[0]), (std::vector<std::string>{"id", "slot", "day", "home_id", "away_id",
                                                      "home_runs", "away_runs"}));
  EXPECT_EQ(games[0].at("slot"), 0);
  EXPECT_EQ(games[0].at("day"), 101);
  EXPECT_TRUE(games[2].at("home_runs").is_null());
}

}  // namespace
}  // namespace hm::app
