/*
 * Checks the player page as the player_profile command returns it, for recruits, signees, active
 * players and those who have left. Each test writes a player and his rows directly into a save
 * whose current year is 2029, then reads the reply. Derived fixtures add a career: one player with
 * a closed season and a live year, another with development and training rows. Expected values
 * follow from those rows, so a change to a fixture changes the numbers in its tests.
 */
#include "app/profile/player_profile.hpp"

#include <gtest/gtest.h>

#include "app/lib/app_error.hpp"
#include "engine/ratings.hpp"
#include "tests/app/profile/profile_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using engine::Position;

class PlayerProfile : public test::ProfileSave {
 protected:
  json::object profile(std::int64_t id) {
    return ok("player_profile", "{\"playerId\":" + std::to_string(id) + "}").as_object();
  }

  // Hitting ratings in tenths: a strong infield glove and a weak arm, worth more at second
  // base than at short.
  void hitting_ratings(std::int64_t id) {
    // Two values test the rounding to whole ratings: 454 is shown as 45 and 745 as 75.
    exec("UPDATE players SET contact = 600, power = 500, eye = 550, speed = 454, c_glove = 300, "
         "if_glove = 745, of_glove = 400, arm = 250 WHERE id = " + std::to_string(id));
  }
  void pitching_ratings(std::int64_t id) {
    // The control of 555 is shown as 56, a half rounded up.
    exec("UPDATE players SET stamina = 600, fastball = 650, offspeed = 500, control = 555, "
         "iq = 450 WHERE id = " + std::to_string(id));
  }
};

TEST_F(PlayerProfile, AnUnknownIdIsAPlainMessageAndADatabaseFaultStaysOne) {
  EXPECT_EQ(error("player_profile", R"({"playerId":77})"), "that player doesn't exist");
  // Called directly, since the command's reply shows only the text and not which kind of error was
  // thrown.
  try {
    player_profile(*db, 77);
    ADD_FAILURE() << "no error";
  } catch (const AppError& e) {
    EXPECT_FALSE(e.is_logged_kind());
  }
  test::add_player(*db, 1, 1, "SS");
  hitting_ratings(1);
  // The player exists here, so the failure comes from reading his page and must not be reported as
  // a missing player.
  exec("DROP TABLE awards");
  EXPECT_EQ(error("player_profile", R"({"playerId":1})").rfind("database error: ", 0), 0u);
}

TEST_F(PlayerProfile, RecruitsAreShownWithoutRatingsPotentialOrHistory) {
  for (const char* stored : {"recruit", "unsigned"}) {
    SCOPED_TRACE(stored);
    // Clears the previous round, so that id 40 can be inserted again with the other status.
    exec("DELETE FROM commitments; DELETE FROM players");
    test::add_player(*db, 40, 1, "SP", 2029);
    pitching_ratings(40);
    exec(std::string("UPDATE players SET program_id = NULL, status = '") + stored +
         "', stars = 4, national_rank = 12, position_rank = 3, recruit_position = 'RP' WHERE id = 40");
    // The commitment supplies the year and wave under `signed`; its program 2 must not appear as
    // his program, which stays null.
    exec("INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES (40, 2, 2029, 2)");
    const json::object p = profile(40);
    EXPECT_EQ(test::keys_of(p),
              "id first_name last_name position playing class status bats throws hometown "
              "home_state program stars national_rank position_rank recruit_position signed "
              "potential ovr ratings seasons fielding games rating_history honors booster ");
    EXPECT_EQ(p.at("status").as_string(), stored);
    EXPECT_EQ(p.at("class").as_string(), "--");
    EXPECT_EQ(p.at("position").as_string(), "SP");
    // Ratings were written for him above, so null here means they are held back and not that they
    // are absent.
    for (const char* key : {"playing", "program", "potential", "ovr", "ratings", "booster"}) {
      EXPECT_TRUE(p.at(key).is_null()) << key;
    }
    for (const char* key : {"seasons", "fielding", "games", "rating_history", "honors"}) {
      EXPECT_TRUE(p.at(key).as_array().empty()) << key;
    }
    EXPECT_EQ(p.at("stars").as_int64(), 4);
    EXPECT_EQ(p.at("national_rank").as_int64(), 12);
    EXPECT_EQ(p.at("position_rank").as_int64(), 3);
    EXPECT_EQ(p.at("recruit_position").as_string(), "RP");
    EXPECT_EQ(json::serialize(p.at("signed")), "[2029,2]");
  }
}

// His class of 2029 equals the current year, which makes him incoming. A player of the class of
// 2027 is a freshman in 2028 and a sophomore in 2029.
TEST_F(PlayerProfile, AnIncomingSigneeShowsHisRatingsAsHeIs) {
  test::add_player(*db, 41, 3, "SP", 2029);
  pitching_ratings(41);
  const json::object p = profile(41);
  EXPECT_EQ(p.at("status").as_string(), "incoming");
  EXPECT_EQ(p.at("class").as_string(), "IN");
  EXPECT_TRUE(p.at("playing").is_null());
  EXPECT_TRUE(p.at("signed").is_null());
  EXPECT_EQ(json::serialize(p.at("ratings")), "[60,65,50,56,45]");
  EXPECT_EQ(p.at("potential").as_string(), "C");
  EXPECT_EQ(json::serialize(p.at("program")),
            R"({"id":3,"school":"Three U","nickname":"Threes","conference":"BE",)"
            R"("colors":{"primary":"#333333","secondary":"#cccccc"}})");
  // Never developed: his history is where he stands now; an incoming season has no class.
  const json::array history = p.at("rating_history").as_array();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(json::serialize(history[0]),
            "{\"year\":2029,\"class\":\"--\",\"ovr\":" + std::to_string(p.at("ovr").as_int64()) +
                ",\"ratings\":[60,65,50,56,45]}");
}

// A listed shortstop of the class of 2027 with a closed 2028, playing second base in 2029:
// twelve games at 2B, eight at SS and one pinch-hitting appearance without a position.
class PlayingSecond : public PlayerProfile {
 protected:
  void SetUp() override {
    PlayerProfile::SetUp();
    test::add_player(*db, 1, 1, "SS", 2027);
    hitting_ratings(1);
    // The closed season has 30 games, 20 at short and 10 as designated hitter, matching the two
    // fielding rows below.
    exec("INSERT INTO player_seasons (player_id, year, program_id, g, pa, ab, h) "
         "VALUES (1, 2028, 1, 30, 100, 90, 25)");
    exec("INSERT INTO player_fielding (player_id, year, program_id, position, g, pa, outs) VALUES "
         "(1, 2028, 1, 'SS', 20, 70, 150), (1, 2028, 1, 'DH', 10, 30, 0)");
    // One game a day from day 0, at home on even days. Days 0 to 11 are the twelve games at second
    // base, days 12 to 19 the eight at short.
    for (int day = 0; day < 20; ++day) {
      const bool home = day % 2 == 0;
      const std::int64_t g = game_on(day, home ? 1 : 2, home ? 2 : 1);
      test::add_batting(*db, {.game = g, .player = 1, .program = 1,
                              .position = day < 12 ? "2B" : "SS", .pa = 4, .ab = 4, .h = 1});
    }
    // Day 20 is the pinch appearance: one at-bat, an empty position and a different opponent,
    // program 3.
    pinch_game = game_on(20, 1, 3);
    test::add_batting(*db, {.game = pinch_game, .player = 1, .program = 1, .position = "",
                            .pa = 1, .ab = 1});
  }
  std::int64_t pinch_game = 0;
};

TEST_F(PlayingSecond, HePlaysWhereMostOfHisGamesWereAndIsRatedThere) {
  // A pinch appearance has no position and is no game at one; it must not break the page.
  const json::object p = profile(1);
  EXPECT_EQ(p.at("status").as_string(), "rostered");
  EXPECT_EQ(p.at("class").as_string(), "SO");
  EXPECT_EQ(p.at("position").as_string(), "SS");
  // Over both years he has 28 games at short and 12 at second, so this answer holds only if the
  // games of 2029 alone decide.
  EXPECT_EQ(p.at("playing").as_string(), "2B");
  // The overall is worked out from the rounded ratings in the reply, the same numbers the page
  // shows.
  const engine::Ratings ratings = [&] {
    engine::Ratings r;
    for (const json::value& v : p.at("ratings").as_array()) r.push_back(static_cast<std::int32_t>(v.as_int64()));
    return r;
  }();
  EXPECT_EQ(json::serialize(p.at("ratings")), "[60,50,55,45,30,75,40,25]");
  // If both positions gave the same overall, the next check could not tell which one was used.
  ASSERT_NE(engine::overall_rating(Position::B2, ratings), engine::overall_rating(Position::SS, ratings));
  EXPECT_EQ(p.at("ovr").as_int64(), engine::overall_rating(Position::B2, ratings));
}

TEST_F(PlayingSecond, HisCareerRunsFromHisClosedSeasonsIntoTheLiveYear) {
  const json::object p = profile(1);
  const json::array seasons = p.at("seasons").as_array();
  ASSERT_EQ(seasons.size(), 2u);
  EXPECT_EQ(test::keys_of(seasons[0].as_object()), "year program_id school class batting pitching war ");
  EXPECT_EQ(seasons[0].at("year").as_int64(), 2028);
  EXPECT_EQ(seasons[0].at("class").as_string(), "FR");
  EXPECT_EQ(seasons[0].at("batting").at("pa").as_int64(), 100);
  EXPECT_EQ(seasons[1].at("year").as_int64(), 2029);
  EXPECT_EQ(seasons[1].at("school").as_string(), "One U");
  EXPECT_EQ(seasons[1].at("class").as_string(), "SO");
  // Twenty games in the field and the pinch appearance make 21. The at-bats below are 20 times 4
  // plus 1, so 81.
  EXPECT_EQ(seasons[1].at("batting").at("g").as_int64(), 21);
  EXPECT_EQ(seasons[1].at("batting").at("ab").as_int64(), 81);
  // A season without pitching still carries a pitching line of zeros, whereas a game in the log
  // has null there.
  EXPECT_EQ(seasons[1].at("pitching").at("g").as_int64(), 0);
  EXPECT_EQ(test::keys_of(seasons[1].at("pitching").as_object()),
            "g gs w l sv outs h r er bb so hr hbp fip_base ");

  // Designated-hitter lines are no fielding; the rest keep their order.
  std::string fielding;
  for (const json::value& f : p.at("fielding").as_array()) {
    fielding += std::to_string(f.at("year").as_int64()) + " " + std::string(f.at("position").as_string()) + ";";
  }
  // The pinch appearance adds no row either, as it has no position.
  EXPECT_EQ(fielding, "2028 SS;2029 2B;2029 SS;");
}

TEST_F(PlayingSecond, TheGameLogNamesEachDayAndKeepsThePinchAppearance) {
  const json::object p = profile(1);
  const json::array& games = p.at("games").as_array();
  ASSERT_EQ(games.size(), 21u);
  EXPECT_EQ(test::keys_of(games[0].as_object()),
            "game_id week weekday stage home opponent opponent_id runs_for runs_against batting pitching ");
  // Day 0 is the Monday of week 1, and the week is the day divided by seven, plus one: day 13
  // gives 1 + 1 = 2, day 14 gives 2 + 1 = 3. With one game on each day from 0, the index in the
  // log is also the day.
  const struct { std::size_t index; const char* weekday; std::int64_t week; } days[] = {
      {0, "Mon", 1}, {6, "Sun", 1}, {13, "Sun", 2}, {14, "Mon", 3}};
  for (const auto& d : days) {
    SCOPED_TRACE(d.index);
    EXPECT_EQ(games[d.index].at("weekday").as_string(), d.weekday);
    EXPECT_EQ(games[d.index].at("week").as_int64(), d.week);
  }
  // Day 1: program 1 is the away side and lost 2-3.
  EXPECT_FALSE(games[1].at("home").as_bool());
  EXPECT_EQ(games[1].at("opponent").as_string(), "Two U");
  EXPECT_EQ(games[1].at("runs_for").as_int64(), 2);
  EXPECT_EQ(games[1].at("runs_against").as_int64(), 3);
  const json::object& pinch = games[20].as_object();
  EXPECT_EQ(pinch.at("game_id").as_int64(), pinch_game);
  EXPECT_EQ(pinch.at("opponent_id").as_int64(), 3);
  // The empty position is passed on as it is, and the appearance stays in the log although it
  // counts nowhere as a fielding game.
  EXPECT_EQ(pinch.at("batting").at("position").as_string(), "");
  EXPECT_TRUE(pinch.at("pitching").is_null());
}

TEST_F(PlayerProfile, TheGameLogJoinsBothLinesOfAGameAndLeavesOutUnplayedGames) {
  test::add_player(*db, 2, 2, "RP", 2027);
  pitching_ratings(2);
  const std::int64_t both = game_on(9, 2, 1);
  const std::int64_t pitched = game_on(4, 1, 2);
  const std::int64_t unplayed = game_on(2, 2, 3);
  // The game keeps its pitching line from the loop below, so it is the missing runs that must
  // leave it out of the log.
  exec("UPDATE games SET home_runs = NULL, away_runs = NULL WHERE id = " + std::to_string(unplayed));
  test::add_batting(*db, {.game = both, .player = 2, .program = 2, .position = "DH", .pa = 3, .ab = 3});
  for (std::int64_t g : {both, pitched, unplayed}) {
    // A sequence of 0 marks the starter: the game of day 4 is reported as started, the one with
    // sequence 2 is not.
    test::add_pitching(*db, {.game = g, .player = 2, .program = 2, .seq = g == pitched ? 0 : 2,
                             .outs = 6, .so = 3, .decision = g == both ? std::optional<std::string>("S")
                                                                       : std::nullopt});
  }
  const json::object p = profile(2);
  const json::array& games = p.at("games").as_array();
  ASSERT_EQ(games.size(), 2u);
  // The log runs by day, 4 before 9, although the later game was inserted first.
  EXPECT_EQ(games[0].at("game_id").as_int64(), pitched);
  EXPECT_TRUE(games[0].at("batting").is_null());
  EXPECT_EQ(json::serialize(games[0].at("pitching")),
            R"({"started":true,"outs":6,"h":0,"r":0,"er":0,"bb":0,"so":3,"hr":0,"pitches":0,"decision":null})");
  EXPECT_EQ(games[1].at("game_id").as_int64(), both);
  // Both lines of the day 9 game appear in a single entry.
  EXPECT_EQ(games[1].at("batting").at("position").as_string(), "DH");
  EXPECT_FALSE(games[1].at("pitching").at("started").as_bool());
  EXPECT_EQ(games[1].at("pitching").at("decision").as_string(), "S");
}

TEST_F(PlayerProfile, LiveLinesComePerProgramUntilTheYearIsClosed) {
  test::add_player(*db, 2, 3, "RP", 2027);
  pitching_ratings(2);
  // 2028's league: 31 earned runs in 270 outs and nothing else, a FIP constant of 3.1.
  exec(R"(INSERT INTO league_years (year, totals) VALUES (2028, '[)"
       R"({"pa":0,"ab":0,"h":0,"doubles":0,"triples":0,"hr":0,"bb":0,"hbp":0,"sb":0,"cs":0},)"
       R"({"g":10,"gs":10,"outs":270,"r":31,"er":31,"hr":0,"bb":0,"hbp":0,"so":0,"def":0},[]]'))");
  // The stored WAR is set far too high, so the checks below notice if the reply takes it from this
  // row.
  exec("INSERT INTO player_seasons (player_id, year, program_id, p_g, p_gs, p_outs, p_er, war) "
       "VALUES (2, 2028, 1, 3, 3, 27, 2, 99000)");
  // He has lines for two programs in the live year, first a pitching line for 3 and then a batting
  // line for 2.
  const std::int64_t g1 = game_on(0, 3, 4);
  const std::int64_t g2 = game_on(1, 2, 1);
  test::add_pitching(*db, {.game = g1, .player = 2, .program = 3, .seq = 1, .outs = 3});
  test::add_batting(*db, {.game = g2, .player = 2, .program = 2, .position = "LF", .pa = 2, .ab = 2});

  json::array seasons = profile(2).at("seasons").as_array();
  ASSERT_EQ(seasons.size(), 3u);
  EXPECT_EQ(seasons[0].at("year").as_int64(), 2028);
  // 27 outs are nine innings. With no homers, walks or strikeouts only the constant counts, so 9
  // times 3.1 gives 27.9.
  EXPECT_NEAR(seasons[0].at("pitching").at("fip_base").as_double(), 27.9, 1e-9);
  // WAR is valued afresh, not read from the stored season.
  EXPECT_NE(seasons[0].at("war").as_double(), 99.0);
  EXPECT_LT(seasons[0].at("war").as_double(), 5.0);
  // The live seasons come by program id, not by date: program 2 stands before program 3 although
  // its game was a day later. Each holds only the lines made for that program.
  EXPECT_EQ(seasons[1].at("program_id").as_int64(), 2);
  EXPECT_EQ(seasons[1].at("batting").at("g").as_int64(), 1);
  EXPECT_EQ(seasons[1].at("pitching").at("g").as_int64(), 0);
  EXPECT_EQ(seasons[2].at("program_id").as_int64(), 3);
  EXPECT_EQ(seasons[2].at("batting").at("g").as_int64(), 0);
  EXPECT_EQ(seasons[2].at("pitching").at("outs").as_int64(), 3);

  // One stored row closes 2029 for him. The live lines are then no longer added, so the season for
  // program 2 disappears and two seasons remain.
  exec("INSERT INTO player_seasons (player_id, year, program_id, p_g, p_outs) VALUES (2, 2029, 3, 1, 3)");
  seasons = profile(2).at("seasons").as_array();
  ASSERT_EQ(seasons.size(), 2u);
  EXPECT_EQ(seasons[1].at("year").as_int64(), 2029);
  EXPECT_EQ(seasons[1].at("program_id").as_int64(), 3);
}

// Class of 2024, seasons 2025 to 2028, developed after 2025, 2026 and 2028.
class DepartedHitter : public PlayerProfile {
 protected:
  void SetUp() override {
    PlayerProfile::SetUp();
    test::add_player(*db, 5, 1, "CF", 2024);
    hitting_ratings(5);
    exec("UPDATE players SET status = 'departed', program_id = NULL WHERE id = 5");
    // Only the first row has its ratings before. For the other years they have to be rebuilt from
    // the previous year's ratings after, where that year has a row; 2027 has none.
    exec("INSERT INTO development (player_id, year, ovr_before, ovr_after, ratings_before, "
         "ratings_after) VALUES "
         "(5, 2025, 50, 54, '50,50,50,50,50,50,50,50', '52,53,54,55,56,57,58,59'), "
         "(5, 2026, 54, 57, '', '60,60,60,60,60,60,60,60'), "
         "(5, 2028, 58, 61, '', '70,70,70,70,70,70,70,70')");
    // The gain in Eye belongs to 2025 and must not enter the ratings of 2026, where it would turn
    // 54 into 63.
    exec("INSERT INTO training (player_id, year, rating, gain) VALUES (5, 2026, 'Power', 2), "
         "(5, 2026, 'Arm', 1), (5, 2025, 'Eye', 9)");
  }
  // Stored seasons decide where his career ends, and with it how far the history reaches.
  void seasons(std::initializer_list<int> years) {
    for (int y : years) {
      exec("INSERT INTO player_seasons (player_id, year, program_id, g, pa) VALUES (5, " +
           std::to_string(y) + ", 1, 10, 40)");
    }
  }
  std::string history() {
    const json::object p = profile(5);
    std::string out;
    for (const json::value& v : p.at("rating_history").as_array()) out += json::serialize(v) + "\n";
    return out;
  }
};

TEST_F(DepartedHitter, HisHistoryRebuildsNextYearsRatingsAndEndsWithHisLastSeason) {
  seasons({2025, 2026, 2027, 2028});
  const json::object p = profile(5);
  EXPECT_EQ(p.at("status").as_string(), "graduated");
  EXPECT_EQ(p.at("class").as_string(), "--");
  EXPECT_TRUE(p.at("playing").is_null());
  EXPECT_TRUE(p.at("program").is_null());
  // 2026 follows 2025 and is rebuilt with 2026's training; 2028 follows a gap and is not on
  // record; 2029, after his last season, is dropped.
  EXPECT_EQ(history(),
            "{\"year\":2025,\"class\":\"FR\",\"ovr\":50,\"ratings\":[50,50,50,50,50,50,50,50]}\n"
            "{\"year\":2026,\"class\":\"SO\",\"ovr\":54,\"ratings\":[52,55,54,55,56,57,58,60]}\n"
            "{\"year\":2028,\"class\":\"SR\",\"ovr\":58,\"ratings\":[null,null,null,null,null,null,null,null]}\n");
}

TEST_F(DepartedHitter, TheSeasonAfterTheLastDevelopmentStaysWhileHisCareerGoesOn) {
  // The point after the last development takes its values after: 61 overall and ratings of 70.
  const std::string points_with_2029 =
      "{\"year\":2029,\"class\":\"--\",\"ovr\":61,\"ratings\":[70,70,70,70,70,70,70,70]}\n";
  struct Case {
    const char* name;
    std::initializer_list<int> years;
    const char* stored;
    const char* status;
    std::size_t points;
  };
  // All four points are 2025, 2026, 2028 and the added 2029. Only a player who has left and has a
  // stored season is trimmed to his last year; without a season there is no year to cut at.
  const Case cases[] = {
      {"left after one season, trimmed to the first point", {2025}, "departed", "left", 1},
      {"left without a college season keeps every point", {}, "departed", "left", 4},
      {"still on a roster keeps every point", {2025, 2026}, "rostered", "rostered", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the seasons of the case before, which would otherwise move the end of his career.
    exec("DELETE FROM player_seasons");
    seasons(c.years);
    exec(std::string("UPDATE players SET status = '") + c.stored + "', program_id = 1 WHERE id = 5");
    const json::object p = profile(5);
    EXPECT_EQ(p.at("status").as_string(), c.status);
    const std::string h = history();
    // Each point ends in a line break, so counting the breaks counts the points.
    EXPECT_EQ(static_cast<std::size_t>(std::count(h.begin(), h.end(), '\n')), c.points);
    if (c.points == 4) EXPECT_TRUE(h.ends_with(points_with_2029)) << h;
  }
}

TEST_F(PlayerProfile, HonorsAndBoosterTiesAreListed) {
  test::add_player(*db, 8, 3, "1B", 2024);
  hitting_ratings(8);
  exec("UPDATE players SET status = 'departed', program_id = NULL WHERE id = 8");
  // He has two booster rows and the page shows one, the tie from 2027. Its program_id is null, so
  // program 3 in the reply comes from left_program.
  exec("INSERT INTO boosters (id, program_id, left_program, first_name, last_name, background, "
       "capacity, enthusiasm, wish, joined_year, left_year, player_id) VALUES "
       "(7, NULL, 3, 'First8', 'Last8', 'alumnus', 10, 50, 'none', 2027, 2029, 8), "
       "(9, 1, NULL, 'First8', 'Last8', 'alumnus', 10, 50, 'none', 2028, NULL, 8)");
  exec("INSERT INTO awards (year, kind, conference_id, team, slot, player_id, program_id) VALUES "
       "(2028, 'all_conference', 2, 1, '1B', 8, 3), (2028, 'all_american', NULL, 2, '1B', 8, 3), "
       "(2027, 'mystery', 2, 1, NULL, 8, 3), (2028, 'gold_glove', 2, 1, '1B', 8, 3)");
  const json::object p = profile(8);
  EXPECT_EQ(json::serialize(p.at("booster")),
            R"({"program_id":3,"school":"Three U","joined":2027,"left":2029})");
  std::string honors;
  for (const json::value& h : p.at("honors").as_array()) honors += json::serialize(h) + "\n";
  // Years ascend, and within 2028 the all_american award comes before all_conference although it
  // was inserted after it. The stored kind 'mystery' is returned as all_conference, with its null
  // slot kept.
  EXPECT_EQ(honors,
            "{\"year\":2027,\"kind\":\"all_conference\",\"conference\":\"BE\",\"team\":1,\"slot\":null}\n"
            "{\"year\":2028,\"kind\":\"all_american\",\"conference\":null,\"team\":2,\"slot\":\"1B\"}\n"
            "{\"year\":2028,\"kind\":\"all_conference\",\"conference\":\"BE\",\"team\":1,\"slot\":\"1B\"}\n"
            "{\"year\":2028,\"kind\":\"gold_glove\",\"conference\":\"BE\",\"team\":1,\"slot\":\"1B\"}\n");
}

}  // namespace
}  // namespace hm::app
