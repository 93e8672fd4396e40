/*
 * Drives the swap_slate, swap_options and swap_opponent commands over a small handwritten
 * schedule. The slate turns the user's games into series, the options list programs whose games
 * could be exchanged for one of them, and the swap puts the chosen program in the old opponent's
 * place and the old opponent in the chosen one's. Tests check the JSON answers and also read the
 * games table, to see that other games stay as they were. Rows are inserted in a fixed order,
 * which the checks by position rely on.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// Program 1 is the user's (conference C1: 1-4; C2: 5-8). Week 1: a Tuesday at home against
// 5, a weekend away at 6; week 2 a conference weekend against 2.
class Swaps : public ::testing::Test {
 protected:
  void SetUp() override {
    auto db = test::memory_save_at_version(43);
    test::LeagueShape shape;
    shape.conference_sizes = {4, 4};
    // Swaps deal with programs and games only, so the league needs no players.
    shape.roster_size = 0;
    test::build_league(*db, shape);
    db->exec("UPDATE game SET user_program_id = 1");
    // Set before the first game() call, which inserts through conn. The pointer stays good after
    // the move into the session at the end, since the database object itself does not move.
    conn = db.get();
    tuesday = game(1, 1, 5);
    game(1, 2, 6);
    game(1, 7, 3);
    for (std::int32_t d = 4; d <= 6; ++d) {
      // The user's game is inserted first on each weekend day, so it is the first entry of
      // day_games(d), followed by 2-5 and the games of 3 and 4.
      const std::int64_t id = game(d, 6, 1);
      if (d == 4) friday = id;
      if (d == 6) sunday = id;
      game(d, 2, 5);
      // Program 3 meets 7, 7 and 8, and program 4 meets 8, 8 and 7. None of these four has one
      // opponent for all three days, so none can take part in a weekend swap.
      game(d, 3, d == 6 ? 8 : 7);  // a split weekend
      game(d, 4, d == 6 ? 7 : 8);
    }
    for (std::int32_t d = 11; d <= 13; ++d) {
      const std::int64_t id = game(d, 1, 2, true);
      if (d == 11) conference_friday = id;
    }
    // Only program 6 gets a ranking row. Power is held in tenths: 523 comes out as 52.3.
    conn->exec("INSERT INTO preseason_rankings (year, program_id, rank, power, lineup, defense, "
               "rotation, bullpen) VALUES (2027, 6, 3, 523, 0, 0, 0, 0)");
    session.open.emplace(OpenSave{"swaps", std::move(db), {}});
  }

  // Returns the new row's id. The conference flag is stored as given and is not worked out from
  // the two programs.
  std::int64_t game(std::int32_t day, std::int64_t home, std::int64_t away, bool conference = false) {
    SQLite::Statement st(*conn,
                         "INSERT INTO games (year, day, stage, conference, home_id, away_id) "
                         "VALUES (2027, ?1, 'regular', ?2, ?3, ?4)");
    st.bind(1, day);
    st.bind(2, conference ? 1 : 0);
    st.bind(3, home);
    st.bind(4, away);
    st.exec();
    return conn->getLastInsertRowid();
  }

  json::value ok(std::string_view command, const std::string& args = "{}") {
    const test::Answer a = test::call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  std::string refused(std::string_view command, const std::string& args) {
    const test::Answer a = test::call(session, platform, command, args);
    EXPECT_FALSE(a.ok);
    return a.text;
  }
  // Without a program the result fits swap_options, which needs only the game; with one it fits
  // swap_opponent.
  std::string args(std::int64_t game_id, std::optional<std::int64_t> program = std::nullopt) {
    std::string out = R"({"gameId":)" + std::to_string(game_id);
    if (program) out += R"(,"programId":)" + std::to_string(*program);
    return out + "}";
  }
  // "home-away" of every regular game of the day, in id order.
  std::vector<std::string> day_games(std::int32_t day) {
    SQLite::Statement st(*conn, "SELECT home_id, away_id FROM games WHERE day = ?1 ORDER BY id");
    st.bind(1, day);
    std::vector<std::string> out;
    while (st.executeStep()) {
      out.push_back(std::to_string(st.getColumn(0).getInt64()) + "-" +
                    std::to_string(st.getColumn(1).getInt64()));
    }
    return out;
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  SQLite::Database* conn = nullptr;
  // Ids of the user's games, filled in by SetUp; friday and sunday belong to the same series.
  std::int64_t tuesday = 0, friday = 0, sunday = 0, conference_friday = 0;
};

TEST_F(Swaps, SlateGroupsWeekendSeriesAndKeepsTuesdaysApart) {
  // Seven games of the user make three entries: the Tuesday, the weekend at 6 and the conference
  // weekend. An entry carries the id of the first game in its series.
  const json::array slate = ok("swap_slate").as_array();
  ASSERT_EQ(slate.size(), 3u);
  EXPECT_EQ(slate[0].at("game_id").as_int64(), tuesday);
  EXPECT_EQ(slate[0].at("midweek").as_bool(), true);
  EXPECT_EQ(slate[0].at("games").as_int64(), 1);
  EXPECT_EQ(slate[0].at("home").as_bool(), true);
  EXPECT_EQ(slate[1].at("game_id").as_int64(), friday);
  EXPECT_EQ(slate[1].at("games").as_int64(), 3);
  EXPECT_EQ(slate[1].at("home").as_bool(), false);
  const json::object& six = slate[1].at("opponent").as_object();
  EXPECT_EQ(six.at("rank").as_int64(), 3);
  EXPECT_DOUBLE_EQ(six.at("power").as_double(), 52.3);
  EXPECT_EQ(six.at("conference").as_string(), "C2");
  EXPECT_GT(six.at("miles").as_double(), 0.0);
  EXPECT_EQ(slate[2].at("conference").as_bool(), true);
  EXPECT_EQ(slate[2].at("week").as_int64(), 2);
  // A program without a poll row has no rank and no power.
  EXPECT_TRUE(slate[0].at("opponent").at("rank").is_null());
  EXPECT_TRUE(slate[0].at("opponent").at("power").is_null());
}

TEST_F(Swaps, OptionsOfferOnlyProgramsWithOneNonConferenceOpponentOnEveryDay) {
  // Asked with Sunday's game, yet the answer covers the whole weekend: any game of a series can
  // stand for it.
  const json::object weekend = ok("swap_options", args(sunday)).as_object();
  EXPECT_EQ(weekend.at("week").as_int64(), 1);
  EXPECT_EQ(weekend.at("midweek").as_bool(), false);
  EXPECT_EQ(weekend.at("current").at("program_id").as_int64(), 6);
  std::vector<std::int64_t> offered;
  // Below any distance, so the first option passes; from then on the miles may not fall, which
  // checks that the options come nearest first.
  double last = -1;
  for (const json::value& o : weekend.at("options").as_array()) {
    offered.push_back(o.at("program_id").as_int64());
    EXPECT_GE(o.at("miles").as_double(), last);
    last = o.at("miles").as_double();
  }
  std::sort(offered.begin(), offered.end());
  // 6 is the current opponent, and 3, 4, 7 and 8 have split weekends, which leaves 2 and 5.
  // Program 2 shares the user's conference and is offered all the same, because its game against 5
  // is not a conference game.
  EXPECT_EQ(offered, (std::vector<std::int64_t>{2, 5}));

  const json::object midweek = ok("swap_options", args(tuesday)).as_object();
  EXPECT_EQ(midweek.at("midweek").as_bool(), true);
  std::vector<std::int64_t> tuesday_offers;
  for (const json::value& o : midweek.at("options").as_array()) {
    tuesday_offers.push_back(o.at("program_id").as_int64());
    // An option also names whom the program plays now: on Tuesday 7 visits 3.
    if (o.at("program_id").as_int64() == 7) EXPECT_EQ(o.at("opponent").as_string(), "School 3");
  }
  std::sort(tuesday_offers.begin(), tuesday_offers.end());
  // A single day has no split to rule anyone out. 5 is the current opponent, and 4 and 8 have no
  // game that day.
  EXPECT_EQ(tuesday_offers, (std::vector<std::int64_t>{2, 3, 6, 7}));
}

TEST_F(Swaps, ExchangeSwapsTheWholeSeriesAndNothingElse) {
  // Before the swap the weekend reads 6-1 and 2-5. Programs 6 and 2 trade places on all three
  // days, each taking over the other's side, so the user stays the visitor.
  const json::array slate = ok("swap_opponent", args(friday, 2)).as_array();
  EXPECT_EQ(slate[1].at("opponent").at("program_id").as_int64(), 2);
  EXPECT_EQ(slate[1].at("home").as_bool(), false);
  for (std::int32_t d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    const std::vector<std::string> games = day_games(d);
    EXPECT_EQ(games[0], "2-1");  // the user now visits 2
    EXPECT_EQ(games[1], "6-5");  // 6 takes 2's place against 5, on 2's side
    EXPECT_EQ(games[2], d == 6 ? "3-8" : "3-7");
  }
  EXPECT_EQ(day_games(1), (std::vector<std::string>{"1-5", "2-6", "7-3"}));
  // Swaps chain: back to the old opponent.
  ok("swap_opponent", args(friday, 6));
  EXPECT_EQ(day_games(5)[0], "6-1");
  EXPECT_EQ(day_games(5)[1], "2-5");

  ok("swap_opponent", args(tuesday, 7));
  // 7 was the visitor at 3, so 5 goes there as the visitor, while the user keeps the home side.
  EXPECT_EQ(day_games(1), (std::vector<std::string>{"1-7", "2-6", "5-3"}));
}

TEST_F(Swaps, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    std::string args;
    const char* message;
  };
  // An unknown program gets the same answer as one with a split weekend, and an unknown game the
  // same as someone else's. friday + 1 is the 2-5 game, inserted right after the user's Friday
  // game.
  const Case cases[] = {
      {"own program", args(friday, 1), "you already play them"},
      {"current opponent", args(friday, 6), "you already play them"},
      {"split weekend", args(friday, 3), "they don't have a non-conference game that week"},
      {"no such program", args(friday, 999), "they don't have a non-conference game that week"},
      {"conference series", args(conference_friday, 3), "conference series can't be swapped"},
      {"someone else's game", args(friday + 1, 3), "that isn't one of your games"},
      {"no such game", args(99999, 3), "that isn't one of your games"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(refused("swap_opponent", c.args), c.message);
  }
  EXPECT_EQ(refused("swap_options", args(conference_friday)), "conference series can't be swapped");

  // Only Sunday has a result, but the request names Friday: one played game blocks the whole
  // series.
  conn->exec("UPDATE games SET home_runs = 1, away_runs = 0 WHERE id = " + std::to_string(sunday));
  EXPECT_EQ(refused("swap_opponent", args(friday, 2)), "that series can't be swapped");
  EXPECT_EQ(day_games(4)[0], "6-1");

  conn->exec("UPDATE game SET phase = 'regular_season'");
  EXPECT_EQ(refused("swap_options", args(friday)), "the schedule is set once the season starts");
  EXPECT_EQ(refused("swap_opponent", args(friday, 2)), "the schedule is set once the season starts");
  // Reading the slate is still allowed in the season; only options and swaps are closed.
  EXPECT_EQ(ok("swap_slate").as_array().size(), 3u);

  conn->exec("UPDATE game SET phase = 'preseason', user_program_id = NULL");
  EXPECT_EQ(refused("swap_slate", "{}"), "choose a program first");
}

}  // namespace
}  // namespace hm::app
