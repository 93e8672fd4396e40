/*
 * Checks a save's leader boards, both through the `leaders` and `leaderboard` commands and by
 * calling the functions that compute them. The fixture fills a database with closed seasons and
 * one live season, then hands it to an open session; the commands answer from that session, while
 * `db` lets a test write to the same save in between. Command tests pick the JSON reply apart
 * board by board. Direct tests compare two ways to one result, such as a kept reading with a fresh
 * one. Expected ids, ranks and values rest on the fixture's lines, so changing a line there moves
 * numbers in several tests.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include <cmath>
#include <limits>

#include "app/lib/reply_json.hpp"
#include "app/lib/session.hpp"
#include "app/records/leader_lines.hpp"
#include "app/records/leaders.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// The game in 2031, its season live: program 1 has played 20 games. 2029 and 2030 are
// closed with 50 games a program (minimums 100 plate appearances and 150 outs).
// Player 11 played for program 1 in 2027 and 2029, and for program 2 in 2030.
class Leaders : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = test::stats_save(2031);
    // The plain pointer is taken before the database is moved into the session at the end of the
    // setup. The move passes on ownership only, so the pointer stays good while the session keeps
    // the save open.
    db = owned.get();
    for (std::int64_t y : {2029, 2030}) {
      // The 30 wins and 20 losses make the 50 games the minimums are worked out from: 50 × 2 = 100
      // plate appearances and 50 × 3 = 150 outs.
      for (std::int64_t p = 1; p <= 4; ++p) test::add_season(*db, {.program = p, .year = y, .w = 30, .l = 20});
    }
    // The hitters are listed with program 1 even where their season lines name another: player 15
    // has a line for program 3 only. That lets a test tell the program of a line from the program
    // of the player.
    for (std::int64_t id : {11, 12, 13, 14, 15}) test::add_player(*db, id, 1, "CF");
    for (std::int64_t id : {16, 17}) test::add_player(*db, id, 3, "SP");
    // With 120 plate appearances every such line clears the minimum of 100, so home runs and the
    // WAR that follows from them decide the order. WAR is stored in thousandths: 9 home runs give
    // 1009, which is 1.009.
    auto hitter = [&](std::int64_t player, std::int64_t year, std::int64_t program, int hr) {
      test::add_player_season(*db, {.player = player, .year = year, .program = program, .pa = 120,
                                    .ab = 100, .h = 30, .hr = hr, .war = 1000 + hr});
    };
    hitter(11, 2027, 1, 4);
    hitter(11, 2029, 1, 6);
    hitter(11, 2030, 2, 9);
    hitter(12, 2030, 1, 9);
    hitter(13, 2030, 1, 9);
    hitter(14, 2030, 1, 5);
    hitter(15, 2029, 3, 3);
    test::add_player_season(*db, {.player = 16, .year = 2030, .program = 3, .p_outs = 160,
                                  .p_er = 10, .p_so = 40, .war = 2000});
    // One out short of 150, with the better earned run average: 2 × 27 / 149 is about 0.36,
    // against 10 × 27 / 160, about 1.69, for player 16. Were the minimum not applied, player 17
    // would lead the ERA board.
    test::add_player_season(*db, {.player = 17, .year = 2030, .program = 3, .p_outs = 149,
                                  .p_er = 2, .p_so = 5, .war = 500});

    // The live season: 20 games of program 1; hitter 21 bats twice a game, hitter 22 once
    // less; pitcher 23 gets three outs a game, pitcher 24 one out less.
    for (std::int64_t id : {21, 22}) test::add_player(*db, id, 1, "SS");
    for (std::int64_t id : {23, 24}) test::add_player(*db, id, 1, "RP");
    for (int game = 0; game < 20; ++game) {
      const std::int64_t g = test::add_game(*db, 2031, 1, 2);
      test::add_batting(*db, {.game = g, .player = 21, .program = 1, .position = "SS", .pa = 2, .ab = 2, .h = 1});
      // The short first game leaves player 22 at 39 plate appearances with the same 20 hits as
      // player 21. 20 / 39 is about .513 against 20 / 40 = .500, so player 22 would lead the
      // averages if the minimum did not keep the line off.
      const int pa = game == 0 ? 1 : 2;
      test::add_batting(*db, {.game = g, .player = 22, .program = 1, .position = "SS", .pa = pa, .ab = pa, .h = 1});
      test::add_pitching(*db, {.game = g, .player = 23, .program = 1, .outs = 3, .er = 1});
      test::add_pitching(*db, {.game = g, .player = 24, .program = 1, .seq = 1, .outs = game == 0 ? 2 : 3});
    }
    session.open.emplace(OpenSave{"leaders", std::move(owned), {}});
  }

  // Runs a command that is expected to succeed. A refused one is recorded as a failure with its
  // text and gives an empty object, so the refusal is never parsed as JSON; the caller's next `at`
  // then throws and ends the test.
  json::object ok(std::string_view command, const std::string& args) {
    const test::Answer a = test::call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? json::parse(a.text).as_object() : json::object();
  }
  // Span and scope are JSON text put into the arguments as they stand, so a caller passes whole
  // objects, quotes included.
  json::object leaders(const std::string& span, const std::string& scope = R"({"kind":"national"})") {
    return ok("leaders", R"({"span":)" + span + R"(,"scope":)" + scope + "}");
  }
  // The group has to be chosen because some names, such as WAR, stand in both. The rows are
  // returned as a copy, so the reply may be a temporary, and a missing board throws so that it
  // can't pass for a board without rows.
  static json::array board(const json::object& groups, std::string_view stat, bool pitching = false) {
    for (const json::value& b : groups.at(pitching ? "pitching" : "batting").as_array()) {
      if (b.at("stat").as_string() == stat) return b.at("rows").as_array();
    }
    throw std::runtime_error("no board");
  }
  // `as_int64` throws on a value of another kind, so this also checks that the column was written
  // as whole numbers.
  static std::vector<std::int64_t> column(const json::array& rows, const char* key) {
    std::vector<std::int64_t> out;
    for (const json::value& r : rows) out.push_back(r.at(key).as_int64());
    return out;
  }
  // The result refers into `rows`, so the array must be a named variable that outlives it. A
  // player who is not on the board throws, which a test can use to ask whether the row is there.
  static const json::object& row_of(const json::array& rows, std::int64_t player) {
    for (const json::value& r : rows) {
      if (r.at("player_id").as_int64() == player) return r.as_object();
    }
    throw std::runtime_error("no row");
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  // Not owned: the session holds the database, and once `session.open` is reset this pointer must
  // not be used.
  SQLite::Database* db = nullptr;
};

TEST_F(Leaders, EveryBoardOfTheSeasonWithCompetitionRanks) {
  const json::object groups = leaders(R"({"kind":"season","year":2030})");
  ASSERT_EQ(groups.at("batting").as_array().size(), 18u);
  ASSERT_EQ(groups.at("pitching").as_array().size(), 12u);
  for (const char* group : {"batting", "pitching"}) {
    for (const json::value& b : groups.at(group).as_array()) {
      EXPECT_LE(b.at("rows").as_array().size(), 10u);
      // Boost.JSON objects keep their keys in the order of the text, so joining them checks the
      // order of the fields as well as their names.
      std::string keys;
      for (const auto& kv : b.as_object()) keys += std::string(kv.key()) + " ";
      EXPECT_EQ(keys, "stat title format rows ");
    }
  }
  const json::array hr = board(groups, "HR");
  EXPECT_EQ(column(hr, "player_id"), (std::vector<std::int64_t>{11, 12, 13, 14}));
  // Three players tie at 9 home runs and share rank 1; the next, with 5, is fourth because three
  // stand ahead. Within the tie the lower player id comes first.
  EXPECT_EQ(column(hr, "rank"), (std::vector<std::int64_t>{1, 1, 1, 4}));
  std::string keys;
  for (const auto& kv : hr[0].as_object()) keys += std::string(kv.key()) + " ";
  EXPECT_EQ(keys, "rank pa outs player_id name position program_id school years value ");
  // Player 11 is listed with program 1 but played 2030 for program 2, so the school shown is that
  // of the season line.
  EXPECT_EQ(hr[0].at("school"), json::value("Two U"));
  EXPECT_EQ(hr[0].at("years"), json::value("2030"));
  EXPECT_EQ(hr[0].at("position"), json::value("CF"));
  // Boost.JSON holds a floating point number and an integer to be unequal, so this also demands
  // that the value is written as a floating point number, while `outs` below must be an integer.
  EXPECT_EQ(hr[0].at("value"), json::value(9.0));
  EXPECT_EQ(hr[0].at("outs"), json::value(0));
  // 149 outs miss the minimum of 150: not on ERA, still on strikeouts; the rows carry pa.
  EXPECT_EQ(column(board(groups, "ERA", true), "player_id"), (std::vector<std::int64_t>{16}));
  EXPECT_EQ(column(board(groups, "SO", true), "player_id"), (std::vector<std::int64_t>{16, 17}));
  EXPECT_EQ(board(groups, "SO", true)[0].at("pa"), json::value(0));
  EXPECT_EQ(board(groups, "WAR", true)[0].at("value"), json::value(2.0));

  // A year without any line is answered, not refused, and its boards come with empty rows.
  const json::object empty = leaders(R"({"kind":"season","year":2015})");
  for (const char* group : {"batting", "pitching"}) {
    for (const json::value& b : empty.at(group).as_array()) EXPECT_EQ(b.at("rows"), json::array());
  }
}

TEST_F(Leaders, CareersSumTheSeasonsInTheScope) {
  const json::array national = board(leaders(R"({"kind":"career"})"), "HR");
  // The three seasons add up to 4 + 6 + 9 = 19 home runs. The years run from the first to the
  // last, though 2028 has no line, and the program is that of the latest season, 2030.
  const json::object& eleven = row_of(national, 11);
  EXPECT_EQ(eleven.at("years"), json::value("2027\u201330"));
  EXPECT_EQ(eleven.at("value"), json::value(19.0));
  EXPECT_EQ(eleven.at("program_id"), json::value(2));
  EXPECT_EQ(row_of(national, 15).at("years"), json::value("2029"));

  const json::array program = board(leaders(R"({"kind":"career"})", R"({"kind":"program","id":1})"), "HR");
  // In program 1's scope the 2030 season for program 2 falls away: 4 + 6 = 10 home runs, the years
  // end at 2029 and the program shown is 1 again.
  EXPECT_EQ(row_of(program, 11).at("years"), json::value("2027\u201329"));
  EXPECT_EQ(row_of(program, 11).at("program_id"), json::value(1));
  EXPECT_EQ(row_of(program, 11).at("value"), json::value(10.0));

  // Program 3 now plays in conference 1: its old seasons count there, not in conference 2.
  db->exec("UPDATE programs SET conference_id = 1 WHERE id = 3");
  const json::array one = board(leaders(R"({"kind":"career"})", R"({"kind":"conference","id":1})"), "HR");
  EXPECT_NO_THROW(row_of(one, 15));
  const json::object two = leaders(R"({"kind":"career"})", R"({"kind":"conference","id":2})");
  // Player 15 and both pitchers of 2030 have their lines with program 3, so its move leaves
  // conference 2 without a row on these boards.
  EXPECT_EQ(board(two, "HR"), json::array());
  EXPECT_EQ(board(two, "SO", true), json::array());
}

TEST_F(Leaders, BestSeasonsListOnePlayerMoreThanOnce) {
  const json::array hr = board(leaders(R"({"kind":"best_seasons"})"), "HR");
  std::vector<std::string> elevens;
  for (const json::value& r : hr) {
    if (r.at("player_id").as_int64() == 11) elevens.emplace_back(r.at("years").as_string());
  }
  // The rows come best first, 9, 6 and 4 home runs; that the years also run backwards follows from
  // these numbers. Each row shows its single year, not a range as a career does.
  EXPECT_EQ(elevens, (std::vector<std::string>{"2030", "2029", "2027"}));
}

TEST_F(Leaders, LiveSeasonMinimumsFollowTheTeamsGamesPlayed) {
  const json::object groups = leaders(R"({"kind":"season","year":2031})");
  const json::array avg = board(groups, "AVG");
  // 20 games: 40 plate appearances and 60 outs are needed; one short is off the rate boards.
  EXPECT_EQ(column(avg, "player_id"), (std::vector<std::int64_t>{21}));
  // Counting boards have no minimum: both hitters have 20 hits and tie, so the lower id leads. On
  // innings below, 60 outs stand ahead of 59.
  EXPECT_EQ(column(board(groups, "H"), "player_id"), (std::vector<std::int64_t>{21, 22}));
  EXPECT_EQ(column(board(groups, "ERA", true), "player_id"), (std::vector<std::int64_t>{23}));
  EXPECT_EQ(column(board(groups, "IP", true), "player_id"), (std::vector<std::int64_t>{23, 24}));
}

// A live line without fielding takes its player's listed position: a catcher's line is
// worth more than the same line of a first baseman.
TEST_F(Leaders, LiveLinesWithoutFieldingAreValuedAtTheListedPosition) {
  test::add_player(*db, 31, 1, "C");
  test::add_player(*db, 32, 1, "1B");
  test::add_player(*db, 33, 2, "SP");
  SQLite::Statement games(*db, "SELECT id FROM games WHERE year = 2031");
  // The loop adds batting and pitching lines only, never games, so the rows it is stepping through
  // stay as they are.
  while (games.executeStep()) {
    // Runs allowed, for a league that values its players.
    test::add_pitching(*db, {.game = games.getColumn(0).getInt64(), .player = 33, .program = 2, .outs = 27, .r = 5,
                             .er = 5});
    for (const std::int64_t player : {31, 32}) {
      test::add_batting(*db, {.game = games.getColumn(0).getInt64(), .player = player, .program = 1, .position = "",
                              .pa = 2, .ab = 2, .h = 1});
    }
  }
  const json::array war = board(leaders(R"({"kind":"season","year":2031})"), "WAR");
  EXPECT_GT(row_of(war, 31).at("value").to_number<double>(), row_of(war, 32).at("value").to_number<double>());
}

// The live season's games per program, counted in one pass over the games, are those the
// count of every team's home and away games played gives; a closed year keeps its w + l.
TEST_F(Leaders, LiveTeamGamesCountHomeAndAwayGamesPlayed) {
  // Program 3 ends with three games: one against program 1, and two from the game in which it is
  // on both sides. The 2030 game belongs to another year and must not count.
  test::add_game(*db, 2031, 3, 1);
  test::add_game(*db, 2031, 3, 3);
  test::add_game(*db, 2030, 4, 3);
  const std::int64_t unplayed = test::add_game(*db, 2031, 4, 2);
  // A game without runs is one not yet played. It is the only game of program 4 in 2031, so that
  // program must have no entry at all; an entry of zero would make the maps differ.
  db->exec("UPDATE games SET home_runs = NULL, away_runs = NULL WHERE id = " + std::to_string(unplayed));

  TeamGames want;
  SQLite::Statement counted(*db,
                            "SELECT t, COUNT(*) FROM (SELECT home_id AS t FROM games WHERE year = 2031 "
                            "AND home_runs IS NOT NULL UNION ALL SELECT away_id FROM games WHERE year = "
                            "2031 AND home_runs IS NOT NULL) GROUP BY t");
  while (counted.executeStep()) {
    want[{counted.getColumn(0).getInt64(), 2031}] = static_cast<std::uint32_t>(counted.getColumn(1).getInt64());
  }
  EXPECT_EQ(load_live_season(*db, 2031).games, want);
  EXPECT_EQ(want.at({3, 2031}), 3u);

  // With season rows for the year the count comes from them: program 1 has 7 + 4 = 11, not the 21
  // games found in the games table.
  test::add_season(*db, {.program = 1, .year = 2031, .w = 7, .l = 4});
  for (std::int64_t p = 2; p <= 4; ++p) test::add_season(*db, {.program = p, .year = 2031, .w = 1, .l = 1});
  const LiveSeason closed = load_live_season(*db, 2031);
  EXPECT_EQ(closed.games.at({1, 2031}), 11u);
  EXPECT_EQ(closed.games.size(), 4u);
}

// The live season a board keeps for the boards after it is read again after any write it
// is made from: each board answers what reading every line anew answers.
TEST_F(Leaders, BoardsAfterAWriteToTheLiveSeasonAnswerAsReadAnew) {
  using engine::Scope;
  using engine::Span;
  auto expect_as_read_anew = [&](const char* after) {
    for (const Span& span : {Span{Span::Kind::season, 2031}, Span{Span::Kind::best_seasons, 0}, Span{Span::Kind::career, 0}}) {
      for (const Scope& scope : {Scope{Scope::Kind::national, 0}, Scope{Scope::Kind::conference, 1}}) {
        EXPECT_EQ(write_leader_groups(compute_leaders(*db, span, scope, 2031, std::nullopt)),
                  write_leader_groups(compute_leaders_from_scratch(*db, span, scope, 2031, std::nullopt)))
            << after << ", span " << static_cast<int>(span.kind) << ", scope " << static_cast<int>(scope.kind);
      }
    }
  };
  // Reading once before any write puts a kept season in place; without it the first write would
  // have nothing stale to expose. Each later call does the same for the write after it.
  expect_as_read_anew("nothing");
  // Program 1's 21st game raises the minimum to 42 plate appearances, so player 21 with 40 drops
  // off the rate boards although no batting line changed.
  const std::int64_t g = test::add_game(*db, 2031, 2, 1);
  expect_as_read_anew("a game");
  test::add_batting(*db, {.game = g, .player = 22, .program = 1, .position = "SS", .pa = 30, .ab = 20, .h = 15, .hr = 9});
  expect_as_read_anew("a batting line");
  test::add_pitching(*db, {.game = g, .player = 24, .program = 1, .outs = 27, .er = 0});
  expect_as_read_anew("a pitching line");
  // This changes a line in place, so the number of lines stays the same and can't be what tells
  // that a new reading is needed.
  db->exec("UPDATE batting_lines SET hr = 0 WHERE player_id = 22");
  expect_as_read_anew("a changed line");
  // Only the players table changes here, yet the rows show the player's position.
  db->exec("UPDATE players SET position = 'C' WHERE id = 21");
  expect_as_read_anew("a new position");
}

TEST_F(Leaders, LeaderboardAnswersOneWholeBoardOrNone) {
  auto call_board = [&](const std::string& stat, bool pitching) {
    return ok("leaderboard", R"({"span":{"kind":"season","year":2030},"scope":{"kind":"national"},"stat":")" +
                                 stat + R"(","pitching":)" + (pitching ? "true" : "false") + "}");
  };
  const json::object batting_war = call_board("WAR", false);
  ASSERT_EQ(batting_war.at("batting").as_array().size(), 1u);
  EXPECT_EQ(batting_war.at("pitching"), json::array());
  EXPECT_EQ(batting_war.at("batting").at(0).at("rows").as_array().size(), 4u);
  const json::object pitching_war = call_board("WAR", true);
  EXPECT_EQ(pitching_war.at("batting"), json::array());
  EXPECT_EQ(pitching_war.at("pitching").at(0).at("stat"), json::value("WAR"));
  // A name must match exactly and within the chosen group: ERA is no batting board, and lower case
  // matches neither. No match is still a successful reply, with both groups empty.
  for (const auto& [stat, pitching] : {std::pair{"era", false}, std::pair{"ERA", false},
                                       std::pair{"era", true}, std::pair{"HR' OR 1=1 --", false}}) {
    const json::object none = call_board(stat, pitching);
    EXPECT_EQ(none.at("batting"), json::array()) << stat;
    EXPECT_EQ(none.at("pitching"), json::array()) << stat;
  }
}

TEST_F(Leaders, ALineWithoutItsPlayerRowKeepsItsPlace) {
  // Foreign keys would refuse a season line whose player does not exist, so they are switched off
  // for this connection first.
  db->exec("PRAGMA foreign_keys = OFF");
  test::add_player_season(*db, {.player = 999, .year = 2030, .program = 1, .pa = 120, .ab = 100,
                                .h = 30, .hr = 50});
  const json::array hr = board(leaders(R"({"kind":"season","year":2030})"), "HR");
  EXPECT_EQ(column(hr, "player_id"), (std::vector<std::int64_t>{11, 12, 13, 14}));
  // The line with 50 home runs takes rank 1 without being shown. The three with 9 are therefore
  // second and the one with 5 is fifth.
  EXPECT_EQ(column(hr, "rank"), (std::vector<std::int64_t>{2, 2, 2, 5}));
}

// Each row shows its player's name and position and its program's school as one query of
// both rows reads them, and only where that query has a row: a line without its program
// row keeps its place too, and a damaged position stops the reply only on a row it shows.
TEST_F(Leaders, RowsAreNamedAsTheQueryOfTheirPlayerAndProgramRows) {
  db->exec("PRAGMA foreign_keys = OFF");
  test::add_player(*db, 30, 1, "C");
  test::add_player_season(*db, {.player = 30, .year = 2030, .program = 99, .pa = 120, .ab = 100, .h = 30, .hr = 60});
  const json::array hr = board(leaders(R"({"kind":"season","year":2030})"), "HR");
  EXPECT_EQ(column(hr, "player_id"), (std::vector<std::int64_t>{11, 12, 13, 14}));
  EXPECT_EQ(column(hr, "rank"), (std::vector<std::int64_t>{2, 2, 2, 5}));

  SQLite::Statement pair(*db,
                         "SELECT p.first_name, p.last_name, p.position, g.school FROM players p, programs g "
                         "WHERE p.id = ?1 AND g.id = ?2");
  using engine::Scope;
  using engine::Span;
  // Counts the rows compared, so that empty boards can't let the loops pass without checking
  // anything.
  std::size_t rows = 0;
  for (const Span& span : {Span{Span::Kind::season, 2030}, Span{Span::Kind::career, 0}, Span{Span::Kind::best_seasons, 0}}) {
    const LeaderGroups groups = compute_leaders(*db, span, Scope{Scope::Kind::national, 0}, 2031, std::nullopt);
    for (const std::vector<StatBoard>* boards : {&groups.batting, &groups.pitching}) {
      for (const StatBoard& b : *boards) {
        for (const LeaderRow& r : b.rows) {
          // SQLite refuses new bindings on a statement that has been stepped until it is reset.
          pair.reset();
          pair.bind(1, r.player_id);
          pair.bind(2, r.program_id);
          ASSERT_TRUE(pair.executeStep()) << r.player_id << " " << r.program_id;
          EXPECT_EQ(r.name, pair.getColumn(0).getString() + " " + pair.getColumn(1).getString());
          EXPECT_EQ(engine::format_position(r.position), pair.getColumn(2).getString());
          EXPECT_EQ(r.school, pair.getColumn(3).getString());
          ++rows;
        }
      }
    }
  }
  EXPECT_GT(rows, 100u);

  db->exec("UPDATE players SET position = 'XX' WHERE id = 30");
  // Player 30's line names a program without a row, so it isn't shown and its damaged position is
  // never met. Player 12 is on the board, and there the same damage fails the whole reply.
  EXPECT_EQ(board(leaders(R"({"kind":"season","year":2030})"), "HR").size(), 4u);
  db->exec("UPDATE players SET position = 'XX' WHERE id = 12");
  const test::Answer damaged =
      test::call(session, platform, "leaders", R"({"span":{"kind":"season","year":2030},"scope":{"kind":"national"}})");
  EXPECT_FALSE(damaged.ok);
  EXPECT_NE(damaged.text.find("unknown position: XX"), std::string::npos) << damaged.text;
}

// A whole board of hundreds of players names them in one pass over the players table: the
// same names and positions as their rows, and lines without a player row keep their places,
// whether their ids fall between the table's or after them.
TEST_F(Leaders, AWholeBoardOfManyPlayersIsNamedAsTheirRows) {
  db->exec("PRAGMA foreign_keys = OFF");
  constexpr std::int64_t kFirst = 1000;
  constexpr std::int64_t kCount = 300;
  constexpr std::int64_t kGone = 6;  // ids 1007, 1057, ... 1257 have no player row
  for (std::int64_t id = kFirst; id < kFirst + kCount; ++id) {
    if (id % 50 != 7) test::add_player(*db, id, 1 + id % 4, id % 2 == 0 ? "1B" : "LF");
    // Home runs run from 10 to 49, so each of these lines ranks ahead of the fixture's best of 9.
    test::add_player_season(*db, {.player = id, .year = 2030, .program = 1 + id % 4, .pa = 120, .ab = 100,
                                  .h = 30, .hr = static_cast<int>(10 + id % 40)});
  }
  for (std::int64_t id = 5000; id < 5005; ++id) {
    test::add_player_season(*db, {.player = id, .year = 2030, .program = 1, .pa = 120, .ab = 100, .h = 30, .hr = 90});
  }
  const json::object reply = ok("leaderboard", R"({"span":{"kind":"season","year":2030},"scope":{"kind":"national"},)"
                                               R"("stat":"HR","pitching":false})");
  const json::array rows = board(reply, "HR");
  ASSERT_EQ(rows.size(), kCount - kGone + 4);
  // The five lines with 90 home runs hold rank 1 together but have no player to show, so the first
  // row shown is sixth.
  EXPECT_EQ(rows.at(0).at("rank").as_int64(), 6);
  SQLite::Statement player(*db, "SELECT first_name || ' ' || last_name, position FROM players WHERE id = ?1");
  for (const json::value& r : rows) {
    player.reset();
    player.bind(1, r.at("player_id").as_int64());
    ASSERT_TRUE(player.executeStep()) << r;
    EXPECT_EQ(r.at("name").as_string(), player.getColumn(0).getString());
    EXPECT_EQ(r.at("position").as_string(), player.getColumn(1).getString()) << r;
  }
}

// The replies' text, written straight from the boards, is the text of their JSON.
TEST_F(Leaders, TheRepliesTextIsTheTextOfTheirJson) {
  auto same_text = [](const LeaderGroups& groups) {
    EXPECT_EQ(write_leader_groups(groups), write_reply(serialize_leader_groups(groups)));
  };
  using engine::Scope;
  using engine::Span;
  for (const Span& span : {Span{Span::Kind::season, 2030}, Span{Span::Kind::season, 2031}, Span{Span::Kind::career, 0},
                           Span{Span::Kind::best_seasons, 0}}) {
    for (const Scope& scope : {Scope{Scope::Kind::national, 0}, Scope{Scope::Kind::conference, 1},
                               Scope{Scope::Kind::program, 1}}) {
      same_text(compute_leaders(*db, span, scope, 2031, std::nullopt));
      same_text(compute_leaders(*db, span, scope, 2031, StatFilter{"HR", false}));
      same_text(compute_leaders(*db, span, scope, 2031, StatFilter{"ERA", true}));
    }
  }
  // Texts to escape, every position, values not finite or without a fraction.
  LeaderGroups odd;
  // Groups without a single board must agree as well.
  same_text(odd);
  StatBoard board{"AVG", "Batting \"Average\"", "avg", {}};
  // JSON has no form for NaN or the infinities; what is asked here is only that both writers put
  // the same text for them.
  const double values[] = {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           -0.0, 60.0, 0.1, 1e300, 5e-324, -2.5};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // Player ids run from -4 to 4 to cover the sign. The `\x01` stands last in the name because a
    // hex escape takes in every hex digit that follows it.
    board.rows.push_back({i + 1, 500, 3, static_cast<std::int64_t>(i) - 4, "Jos\u00e9 \"J\\B\" O'Neil\n\t\x01",
                          static_cast<engine::Position>(i % engine::kPositionCount), 7, "St. \"Mary's\"", "2027-2031",
                          values[i]});
  }
  for (std::size_t p = 0; p < engine::kPositionCount; ++p) {
    board.rows.push_back({p, 0, 0, 1, "", static_cast<engine::Position>(p), 0, "", "", 1.0});
  }
  // An empty board after a full one tests the separators between boards as well as the empty list
  // of rows.
  odd.batting = {board, StatBoard{"HR", "Home Runs", "count", {}}};
  odd.pitching = {board};
  same_text(odd);
}

TEST_F(Leaders, MalformedArgumentsAreRefusedBeforeTheSave) {
  // With no save open, an answer that names an argument shows that the arguments are read before
  // the save is looked for.
  session.open.reset();
  const test::Answer scope = test::call(session, platform, "leaders",
                                        R"({"span":{"kind":"career"},"scope":{"id":3}})");
  EXPECT_FALSE(scope.ok);
  EXPECT_EQ(scope.text, "invalid args `scope` for command `leaders`: missing field `kind`");
  const test::Answer span = test::call(session, platform, "leaderboard",
                                       R"({"span":{"kind":"Season","year":2030},"scope":{"kind":"national"},"stat":"HR","pitching":false})");
  EXPECT_NE(span.text.find("invalid args `span` for command `leaderboard`: unknown variant `Season`"),
            std::string::npos)
      << span.text;
  const test::Answer pitching = test::call(session, platform, "leaderboard",
                                           R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"HR","pitching":1})");
  EXPECT_NE(pitching.text.find("invalid args `pitching`"), std::string::npos) << pitching.text;
  // Well-formed arguments get as far as the missing save, which proves the refusals above came
  // from the arguments.
  EXPECT_EQ(test::call(session, platform, "leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})").text,
            "no save is open");
}

}  // namespace
}  // namespace hm::app
