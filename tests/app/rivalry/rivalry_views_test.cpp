// rivals and rivalry_series over a hand-made rivalry of programs 1 and 2.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "tests/app/rivalry/played_game.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::test {
namespace {

// Checks the rivals and rivalry_series commands against rivalries inserted by hand, so no heat has
// to be built up first. Tests write games with play() and ask through ok(), which fails the test
// on an error answer and otherwise gives the parsed JSON. Game ids are expected in the answers and
// follow the order of the play() calls, so adding or reordering a game shifts them.
class RivalryViews : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = stats_save(2031);
    db = owned.get();
    session.open.emplace(app::OpenSave{"rivals", std::move(owned), {}});
    // Columns are the two programs, the first season and the heat. The hottest pair, 3 and 4,
    // leaves out program 1 on purpose: a share of 60 / 120 shows that heat is measured against the
    // whole league and not against 1's own rivals.
    db->exec("INSERT INTO rivalries VALUES (1, 2, 2029, 30.0), (1, 3, 2030, 60.0), (3, 4, 2030, 120.0)");
  }
  void play(std::int64_t year, int day, const std::string& stage, std::int64_t home, std::int64_t away, int hr, int ar) {
    add_played_game(*db, year, day, stage, home, away, hr, ar);
  }
  boost::json::value ok(std::string_view command, const std::string& args) {
    const Answer a = call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? boost::json::parse(a.text) : boost::json::value();
  }

  app::Session session;
  FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

TEST_F(RivalryViews, RivalsSplitTheRecord) {
  // Twelve meetings with 2: 1 wins the first eight (one-run), then loses four; one
  // conference-tournament win. Unplayed games and other opponents are left out.
  for (int day = 1; day <= 8; ++day) play(2029, day, "regular", day % 2 ? 1 : 2, day % 2 ? 2 : 1, day % 2 ? 5 : 4, day % 2 ? 4 : 5);
  // 1 wins this away by two runs, so it counts as a postseason win but not as a close one.
  play(2030, 1, "conference", 2, 1, 1, 3);
  for (int day = 2; day <= 5; ++day) play(2030, day, "regular", 1, 2, 0, 6);
  play(2030, 6, "regular", 1, 2, 0, 0);
  // The game is inserted with a score and then cleared, as play() takes plain ints and can't write
  // an unplayed one.
  db->exec("UPDATE games SET home_runs = NULL, away_runs = NULL WHERE year = 2030 AND day = 6");
  play(2030, 7, "regular", 1, 4, 9, 0);
  const boost::json::value v = ok("rivals", R"({"programId":1})");
  const auto& list = v.as_array();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].at("program_id").as_int64(), 3);  // hottest first
  // 1 and 3 have a rivalry but no game here, which gives a streak of 0 and a null last game.
  EXPECT_EQ(list[0].at("streak").as_int64(), 0);
  EXPECT_TRUE(list[0].at("last").is_null());
  EXPECT_DOUBLE_EQ(list[0].at("heat_share").as_double(), 0.5);
  const auto& two = list[1].as_object();
  EXPECT_EQ(two.at("school").as_string(), "Two U");
  EXPECT_EQ(two.at("conference").as_string(), "AL");
  EXPECT_EQ(two.at("since").as_int64(), 2029);
  // 8 + 1 wins and 4 losses make 13 games. The last ten drop the first three wins, leaving 5 + 1
  // wins and 4 losses. The losses were by six runs, so close_l stays 0.
  EXPECT_EQ(boost::json::serialize(boost::json::object{{"w", two.at("w")}, {"l", two.at("l")},
                                                       {"l10", two.at("last10_w")}, {"l10l", two.at("last10_l")},
                                                       {"pw", two.at("post_w")}, {"pl", two.at("post_l")},
                                                       {"cw", two.at("close_w")}, {"cl", two.at("close_l")}}),
            R"({"w":9,"l":4,"l10":6,"l10l":4,"pw":1,"pl":0,"cw":8,"cl":0})");
  // A losing streak is negative.
  EXPECT_EQ(two.at("streak").as_int64(), -4);
  EXPECT_EQ(boost::json::serialize(two.at("last")),
            R"({"game_id":13,"year":2030,"stage":"regular","home":true,"runs_for":0,"runs_against":6})");
  EXPECT_EQ(ok("rivals", R"({"programId":99})").as_array().size(), 0u);
}

TEST_F(RivalryViews, SeriesByYearAndEliminations) {
  play(2029, 1, "regular", 1, 2, 5, 4);
  play(2029, 20, "conference", 1, 2, 2, 3);  // 1 plays on: no elimination
  // This later game is what keeps 1's loss on day 20 from being an elimination; 2 has no game
  // after day 22.
  play(2029, 21, "conference", 1, 3, 7, 1);
  play(2029, 22, "conference", 2, 1, 1, 4);  // ends 2's closed season
  play(2030, 30, "regional", 2, 1, 8, 2);    // 2030 not closed yet
  // Season rows for 2029 alone: without one for 2030, the regional loss can't be called an
  // elimination yet.
  add_season(*db, {.program = 1, .year = 2029});
  add_season(*db, {.program = 2, .year = 2029});
  const boost::json::value v = ok("rivalry_series", R"({"programId":1,"rivalId":2})");
  EXPECT_EQ(v.at("rival").at("w").as_int64(), 2);
  // 2029 from 1's side is 5-4, 2-3 and 4-1: two wins, one loss, 11 runs for and 8 against.
  EXPECT_EQ(boost::json::serialize(v.at("seasons")),
            R"([{"year":2030,"w":0,"l":1,"runs_for":2,"runs_against":8},)"
            R"({"year":2029,"w":2,"l":1,"runs_for":11,"runs_against":8}])");
  const auto& post = v.at("postseason").as_array();
  // Newest first: the 2030 regional, then days 22 and 20 of 2029. The regular game is left out.
  ASSERT_EQ(post.size(), 3u);
  EXPECT_EQ(post[0].at("year").as_int64(), 2030);
  EXPECT_FALSE(post[0].at("eliminated").as_bool());
  EXPECT_EQ(post[1].at("game_id").as_int64(), 4);
  EXPECT_TRUE(post[1].at("eliminated").as_bool());
  EXPECT_FALSE(post[2].at("eliminated").as_bool());
  EXPECT_TRUE(ok("rivalry_series", R"({"programId":1,"rivalId":4})").is_null());  // games, but no rivalry
  // The pair is stored as 1, 2; asking from 2's side has to find the same row.
  EXPECT_TRUE(ok("rivalry_series", R"({"programId":2,"rivalId":1})").at("rival").is_object());
}

TEST_F(RivalryViews, NeedsAnOpenSave) {
  session.open.reset();
  const Answer a = call(session, platform, "rivals", R"({"programId":1})");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "no save is open");
}

}  // namespace
}  // namespace hm::test
