/*
 * Builds seven closed seasons directly in a save and checks the year-by-year history that the
 * history_timeline command tells about them. Season rows decide which years appear; brackets,
 * rankings, awards and season bests then fill in each year's champion, final series, top ranks and
 * stories. The fixture mixes in rows that must be left out, such as an unplayed final, a
 * conference award and a record by a player who does not exist. Each test asks for the whole
 * timeline and picks out the years it needs.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// Seven closed seasons, 2027 to 2033, of the statistics fixture's four programs. One U
// wins in 2028 and again in 2033 from No. 30 as the preseason No. 1; Two U wins 2030 and
// 2031. The home-run mark is broken in 2030 and 2033; a hits mark in 2033 belongs to a
// player whose row is gone.
class HistoryTimeline : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = test::stats_save(2034);
    db = owned.get();
    for (std::int64_t y = 2027; y <= 2033; ++y) {
      for (std::int64_t p = 1; p <= 4; ++p) {
        test::SeasonFix s{.program = p, .year = y};
        if (y == 2028 && p == 1) s.finish = "champion";
        if ((y == 2030 || y == 2031) && p == 2) s.finish = "champion";
        if (y == 2033) {
          // Indexed by program id less one: One U wins from RPI 30, Two U loses the final as RPI
          // No. 1, and program 4 has no rank.
          const char* finishes[] = {"champion", "finals", "cws", "cws"};
          s.finish = finishes[p - 1];
          const std::optional<int> ranks[] = {30, 1, 5, std::nullopt};
          s.rpi = ranks[p - 1];
        }
        test::add_season(*db, s);
      }
    }
    test::add_preseason_rank(*db, 2033, 1, 1);
    test::add_preseason_rank(*db, 2033, 2, 2);
    const std::int64_t final2033 = test::add_bracket(*db, 2033, "final", 1, 1);
    // Each game names two programs and then their runs in the same order. Program 1 wins 4-2,
    // loses 1-6 and wins 5-3, which makes the series 2-1.
    test::add_bracket_game(*db, final2033, 2033, "final", 1, 2, 4, 2);
    test::add_bracket_game(*db, final2033, 2033, "final", 2, 1, 6, 1);
    test::add_bracket_game(*db, final2033, 2033, "final", 2, 1, 3, 5);
    const std::int64_t final2031 = test::add_bracket(*db, 2031, "final", 1, 2);
    // A game without runs has not been played, so 2031 has a champion but no series score.
    test::add_bracket_game(*db, final2031, 2031, "final", 1, 2, std::nullopt, std::nullopt);

    test::add_player(*db, 10, 1, "CF");
    test::add_player(*db, 11, 3, "SP");
    test::add_player_season(*db, {.player = 10, .year = 2033, .program = 1, .pa = 250, .ab = 220,
                                  .h = 80, .hr = 31, .war = 5200});
    // Of these four awards only the first should be listed: the others are a conference award, a
    // team selection and one from 2026, a year without a season.
    test::add_award(*db, 2033, "player_of_year", std::nullopt, 10, 1);
    test::add_award(*db, 2033, "player_of_year", 1, 10, 1);
    test::add_award(*db, 2033, "all_american", std::nullopt, 10, 1);
    test::add_award(*db, 2026, "pitcher_of_year", std::nullopt, 11, 3);
    // Home-run bests for 2027 to 2033. The 30 of 2031 only ties the mark, so the record broken in
    // 2033 still dates from 2030.
    const int hr[] = {20, 25, 22, 30, 30, 10, 31};
    for (int i = 0; i < 6; ++i) test::add_season_best(*db, 2027 + i, "hr", 11, 3, hr[i]);
    test::add_season_best(*db, 2033, "hr", 10, 1, hr[6]);
    // Player 999 has no row, so foreign keys would reject the hits mark below. They are switched
    // back on before the save is used.
    db->exec("PRAGMA foreign_keys = OFF");
    for (int i = 0; i < 3; ++i) test::add_season_best(*db, 2030 + i, "h", 11, 3, 60 + 10 * i);
    test::add_season_best(*db, 2033, "h", 999, 3, 200);  // no player 999
    db->exec("PRAGMA foreign_keys = ON");
    session.open.emplace(OpenSave{"timeline", std::move(owned), {}});
  }

  json::array timeline() {
    const test::Answer a = test::call(session, platform, "history_timeline");
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? json::parse(a.text).as_array() : json::array();
  }
  // Returns a reference into t, so the caller must keep the array in a variable. A missing year
  // throws, which fails the test.
  const json::object& year(const json::array& t, std::int64_t y) {
    for (const json::value& v : t) {
      if (v.at("year").as_int64() == y) return v.as_object();
    }
    throw std::runtime_error("no year");
  }
  static std::vector<std::string> labels(const json::object& y) {
    std::vector<std::string> out;
    for (const json::value& s : y.at("stories").as_array()) out.emplace_back(s.at("label").as_string());
    return out;
  }
  // Gives the title of the first story with this label, or an empty text if the year has none.
  static std::string story_title(const json::object& y, std::string_view label) {
    for (const json::value& s : y.at("stories").as_array()) {
      if (s.at("label").as_string() == label) return std::string(s.at("title").as_string());
    }
    return {};
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

TEST_F(HistoryTimeline, YearsNewestFirstWithTheChampionsTitles) {
  const json::array t = timeline();
  ASSERT_EQ(t.size(), 7u);
  // The array runs from the newest year to the oldest.
  EXPECT_EQ(t.front().at("year"), json::value(2033));
  EXPECT_EQ(t.back().at("year"), json::value(2027));
  std::string keys;
  for (const auto& kv : t.front().as_object()) keys += std::string(kv.key()) + " ";
  EXPECT_EQ(keys, "year champion runner_up final_series omaha rpi_top preseason_top awards stories ");

  // One U's titles are 2028 and 2033, so this is its second and the gap is named. Two U won 2030
  // and 2031 back to back, which reads as a repeat instead.
  EXPECT_EQ(story_title(year(t, 2033), "National champion"),
            "One U wins its second title, first since 2028");
  EXPECT_EQ(story_title(year(t, 2031), "National champion"), "Two U repeats as national champion");
  EXPECT_EQ(story_title(year(t, 2028), "National champion"), "One U wins the national title");
}

TEST_F(HistoryTimeline, FinalSeriesOmahaFieldAndTopRanks) {
  const json::array t = timeline();
  const json::object& y2033 = year(t, 2033);
  EXPECT_EQ(y2033.at("champion").at("program_id"), json::value(1));
  EXPECT_EQ(y2033.at("runner_up").at("program_id"), json::value(2));
  EXPECT_EQ(y2033.at("final_series"), json::value("2-1"));
  // The Omaha field takes in the champion and the runner-up as well as the two programs whose
  // finish is "cws".
  std::vector<std::int64_t> omaha;
  for (const json::value& s : y2033.at("omaha").as_array()) omaha.push_back(s.at("program_id").as_int64());
  EXPECT_EQ(omaha, (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(y2033.at("rpi_top").at("program_id"), json::value(2));
  EXPECT_EQ(y2033.at("preseason_top").at("program_id"), json::value(1));

  EXPECT_TRUE(year(t, 2031).at("final_series").is_null());  // its final was never played
  // A year with season rows but no finishes, ranks or brackets still has every key, with null for
  // single values and an empty list for the field.
  const json::object& y2027 = year(t, 2027);
  EXPECT_TRUE(y2027.at("champion").is_null());
  EXPECT_TRUE(y2027.at("final_series").is_null());
  EXPECT_TRUE(y2027.at("runner_up").is_null());
  EXPECT_TRUE(y2027.at("rpi_top").is_null());
  EXPECT_TRUE(y2027.at("preseason_top").is_null());
  EXPECT_EQ(y2027.at("omaha"), json::array());
}

TEST_F(HistoryTimeline, RecordBookStoriesFollowTheLeadingStories) {
  const json::array t = timeline();
  const std::vector<std::string> l2033 = labels(year(t, 2033));
  ASSERT_GE(l2033.size(), 4u);
  // One U was the preseason No. 1 and won from RPI 30, which gives "Wire to wire" and "Long shot";
  // the record goes between them.
  EXPECT_EQ(std::vector<std::string>(l2033.begin(), l2033.begin() + 4),
            (std::vector<std::string>{"National champion", "Wire to wire", "Record book", "Long shot"}));
  // The broken hits mark of 2033 has no player row: left out. The earlier hits marks only set it.
  EXPECT_EQ(std::count(l2033.begin(), l2033.end(), "Record book"), 1);
  const json::value& record = year(t, 2033).at("stories").at(2);
  EXPECT_EQ(record.at("title"), json::value("First10 Last10 sets the season home run record with 31"));
  // The old mark is named with the year it was first reached, 2030, not 2031 when it was tied.
  EXPECT_EQ(record.at("detail"), json::value("One U \u00b7 old mark 30, 2030"));
  EXPECT_EQ(record.at("player_id"), json::value(10));
  EXPECT_EQ(record.at("program_id"), json::value(1));

  // 2030 leads with its champion alone, then its record.
  const json::object& y2030 = year(t, 2030);
  EXPECT_EQ(labels(y2030).front(), "National champion");
  EXPECT_EQ(y2030.at("stories").at(1).at("label"), json::value("Record book"));
  // With no champion in 2029, the best record takes the lead.
  EXPECT_EQ(labels(year(t, 2029)).front(), "Best record");
}

TEST_F(HistoryTimeline, OnlyNationalSingleAwardsOfListedYears) {
  const json::array t = timeline();
  const json::array& awards = year(t, 2033).at("awards").as_array();
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(awards[0].at("kind"), json::value("player_of_year"));
  EXPECT_TRUE(awards[0].at("conference_id").is_null());
  // A listed year without awards has an empty list, not null.
  EXPECT_EQ(year(t, 2032).at("awards"), json::array());
}

TEST_F(HistoryTimeline, EmptyWithoutClosedSeasons) {
  // Brackets, awards and season bests stay in the save, but without season rows there is no year
  // to attach them to.
  db->exec("DELETE FROM seasons");
  EXPECT_EQ(timeline(), json::array());
}

}  // namespace
}  // namespace hm::app
