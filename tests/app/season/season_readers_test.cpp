/*
 * Checks the two readers of the games table, one giving a program's schedule and one the season's
 * results, against a few games written by hand. Each test starts from a new in-memory save with
 * two conferences of four programs, stores its own games and compares what the reader returns.
 * Each also stores a game from another year, which has to stay out.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/games/program_schedule.hpp"
#include "app/games/season_results.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

class SeasonReaders : public ::testing::Test {
 protected:
  // The rosters are left empty because these tests need just programs and games.
  void SetUp() override {
    test::LeagueShape shape;
    shape.conference_sizes = {4, 4};
    shape.roster_size = 0;
    test::build_league(*db, shape);
  }

  // Also takes the stage, and returns the row id so a test can recognise the game later. Without
  // runs, the last two parameters stay unbound, which SQLite stores as NULL.
  std::int64_t game(std::int32_t day, std::int64_t home, std::int64_t away,
                    std::optional<std::pair<int, int>> runs = std::nullopt, bool conference = false,
                    const char* stage = "regular", std::int64_t year = 2027) {
    SQLite::Statement st(*db,
                         "INSERT INTO games (year, day, stage, conference, home_id, away_id, "
                         "home_runs, away_runs) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    st.bind(1, year);
    st.bind(2, day);
    st.bind(3, stage);
    st.bind(4, conference ? 1 : 0);
    st.bind(5, home);
    st.bind(6, away);
    if (runs) {
      st.bind(7, runs->first);
      st.bind(8, runs->second);
    }
    st.exec();
    return db->getLastInsertRowid();
  }

  std::unique_ptr<SQLite::Database> db = test::memory_save_at_version(43);
};

TEST_F(SeasonReaders, ProgramScheduleIsSeenFromTheProgramsSide) {
  // Stored first but played last, so a schedule in id order would fail. The two games on day 7 are
  // expected in the order they were stored.
  const std::int64_t late = game(95, 3, 1);
  const std::int64_t away = game(6, 2, 1, {{3, 5}});
  const std::int64_t first_same_day = game(7, 1, 4);
  const std::int64_t second_same_day = game(7, 5, 1, std::nullopt, false, "conference");
  game(0, 2, 3);                                   // not program 1's
  game(1, 1, 2, std::nullopt, false, "regular", 2028);  // another year
  db->exec("INSERT INTO rivalries (program_a, program_b, since, heat) VALUES (1, 5, 2020, 1.0)");
  db->exec("UPDATE games SET managed = 1 WHERE id = " + std::to_string(late));

  const std::vector<ProgramGame> games = program_schedule(*db, 1, 2027);
  ASSERT_EQ(games.size(), 4u);
  EXPECT_EQ(games[0].id, away);
  // Day 0 is the Monday of week 1. Day 6 is therefore that week's Sunday, day 7 opens week 2, and
  // day 95 is 13 * 7 + 4, the Friday of week 14.
  EXPECT_EQ(games[0].week, 1);
  EXPECT_EQ(games[0].weekday, "Sun");
  EXPECT_FALSE(games[0].home);
  EXPECT_EQ(games[0].opponent_id, 2);
  EXPECT_EQ(games[0].opponent, "School 2");
  // Stored as 3 to 5 with program 2 at home, so the visiting program 1 scored the 5.
  EXPECT_EQ(games[0].runs_for, 5u);
  EXPECT_EQ(games[0].runs_against, 3u);
  EXPECT_EQ(games[1].id, first_same_day);
  EXPECT_EQ(games[1].week, 2);
  EXPECT_EQ(games[1].weekday, "Mon");
  EXPECT_EQ(games[1].runs_for, std::nullopt);
  EXPECT_EQ(games[2].id, second_same_day);
  EXPECT_EQ(games[2].stage, "conference");
  EXPECT_TRUE(games[2].rival);  // a rival whichever side is home
  EXPECT_EQ(games[3].week, 14);
  EXPECT_EQ(games[3].weekday, "Fri");
  EXPECT_TRUE(games[3].managed);

  // Compared as text, so the order of the keys counts as well as their values.
  EXPECT_EQ(boost::json::serialize(serialize_program_game(games[0])),
            R"({"id":)" + std::to_string(away) +
                R"(,"day":6,"week":1,"weekday":"Sun","stage":"regular","home":false,)"
                R"("conference":false,"opponent_id":2,"opponent":"School 2","runs_for":5,)"
                R"("runs_against":3,"managed":false,"rival":false})");
  EXPECT_TRUE(program_schedule(*db, 999, 2027).empty());
}

TEST_F(SeasonReaders, SeasonResultsCountEveryStageAndConferenceGamesApart) {
  EXPECT_TRUE(load_season_results(*db, 2027).games.empty());
  game(4, 1, 2, {{5, 2}}, true);
  game(5, 1, 2, {{1, 2}}, true);
  game(8, 3, 1, {{0, 9}});
  game(99, 2, 1, {{4, 3}}, false, "conference");
  game(100, 2, 1);  // unplayed
  game(4, 1, 2, {{5, 2}}, true, "regular", 2026);

  const SeasonResults r = load_season_results(*db, 2027);
  // Wins and losses overall, then in conference games. Program 1 wins on days 4 and 8 and loses on
  // days 5 and 99, but only days 4 and 5 are conference games. The day 99 game has the conference
  // stage without the conference flag, so it counts overall only.
  EXPECT_EQ(record_of(r, 1), (ProgramRecord{2, 2, 1, 1}));
  EXPECT_EQ(record_of(r, 2), (ProgramRecord{2, 1, 1, 1}));
  EXPECT_EQ(record_of(r, 3), (ProgramRecord{0, 1, 0, 0}));
  EXPECT_EQ(record_of(r, 7), ProgramRecord{});
  // Four played games give two entries each, one per side; the unplayed game gives none.
  ASSERT_EQ(r.games.size(), 8u);
  // In game id order, the home side first.
  EXPECT_EQ(r.games[0], (engine::PlayedGame{1, 2, true, true}));
  // The same first game from the visitors' side: the last flag tells home from away, not
  // conference play.
  EXPECT_EQ(r.games[1], (engine::PlayedGame{2, 1, false, false}));
  EXPECT_EQ(r.games[5], (engine::PlayedGame{1, 3, true, false}));
}

}  // namespace
}  // namespace hm::app
