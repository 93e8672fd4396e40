#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/reply_json.hpp"
#include "app/lib/session.hpp"
#include "app/preview/odds_json.hpp"
#include "app/preview/season_odds.hpp"
#include "app/preview/season_preview.hpp"
#include "app/preview/season_preview_json.hpp"
#include "app/save/rules_store.hpp"
#include "app/preview/standings_odds.hpp"
#include "app/save/game_row.hpp"
#include "app/standings/team_strengths.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// Two conferences of four with full rosters; programs 1-8.
class OddsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto db = test::memory_save_at_version(43);
    test::build_league(*db, test::LeagueShape{});
    conn = db.get();
    session.open.emplace(OpenSave{"odds", std::move(db), {}});
  }

  // Every pair once at home in a circle of days; conference games inside a conference.
  void schedule() {
    std::int32_t day = 0;
    for (std::int64_t h = 1; h <= 8; ++h) {
      for (std::int64_t a = 1; a <= 8; ++a) {
        if (h != a) test::insert_game(*conn, day++, h, a, std::nullopt, (h - 1) / 4 == (a - 1) / 4);
      }
    }
  }
  void phase(const char* p) {
    SQLite::Statement st(*conn, "UPDATE game SET phase = ?1");
    st.bind(1, p);
    st.exec();
  }
  json::value odds() {
    const test::Answer a = test::call(session, platform, "standings_odds");
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  std::int64_t stored(const std::string& where = "1") {
    return test::count(*conn, "SELECT COUNT(*) FROM standings_odds WHERE " + where);
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  SQLite::Database* conn = nullptr;
};

TEST_F(OddsTest, CacheKeepsTheOpeningLineAndTheTwoLatestStates) {
  const OddsSet a = {{1, {0.5, 0.25, 0.125}}, {2, {0.1, 0.2, 0.3}}};
  store_standings_odds(*conn, 2026, 10, a);
  store_standings_odds(*conn, 2027, kOpeningLine, a);
  EXPECT_EQ(stored("year = 2026"), 0);  // a new year drops the old ones
  for (std::int64_t played : {120, 135, 150}) store_standings_odds(*conn, 2027, played, a);
  EXPECT_TRUE(read_cached_odds(*conn, 2027, 120).empty());
  EXPECT_EQ(read_cached_odds(*conn, 2027, 135), a);
  EXPECT_EQ(read_cached_odds(*conn, 2027, 150), a);
  EXPECT_EQ(read_cached_odds(*conn, 2027, kOpeningLine), a);

  // A lower state prunes itself again; a repeated state replaces only its own programs.
  store_standings_odds(*conn, 2027, 100, a);
  EXPECT_TRUE(read_cached_odds(*conn, 2027, 100).empty());
  store_standings_odds(*conn, 2027, 150, {{1, {1.0, 1.0, 1.0}}});
  const OddsSet now = read_cached_odds(*conn, 2027, 150);
  EXPECT_EQ(now.at(1), (TeamOdds{1.0, 1.0, 1.0}));
  EXPECT_EQ(now.at(2), a.at(2));
}

TEST_F(OddsTest, OddsJsonWritesThreeChancesOrNull) {
  json::object row;
  serialize_odds_field(row, "now", TeamOdds{0.5, 0.25, NAN});
  serialize_odds_field(row, "opening", std::nullopt);
  EXPECT_EQ(write_reply(row),
            R"({"now":{"conf_title":0.5,"field":0.25,"cws":null},"opening":null})");
}

TEST_F(OddsTest, BeforeDayDecidesWhichResultsCount) {
  test::insert_game(*conn, 5, 1, 2, std::pair{9, 1}, true);
  const GameRow game = load_game_row(*conn);
  const auto strengths = team_strengths(*conn, std::nullopt);
  // A game is played once both runs are stored and, with a before day, it is earlier.
  EXPECT_EQ(simulate_season_odds(*conn, game, strengths, std::nullopt).at(1).wins, 1.0);
  EXPECT_EQ(simulate_season_odds(*conn, game, strengths, 6).at(1).wins, 1.0);
  const double on_the_day = simulate_season_odds(*conn, game, strengths, 5).at(1).wins;
  EXPECT_GT(on_the_day, 0.0);
  EXPECT_LT(on_the_day, 1.0);
  EXPECT_EQ(simulate_season_odds(*conn, game, strengths, kOpeningDay).at(1).wins, on_the_day);
  // Every program with a strength is projected, also without games.
  EXPECT_EQ(simulate_season_odds(*conn, game, strengths, std::nullopt).size(), 8u);
}

TEST_F(OddsTest, TheSameSaveGivesTheSameNumbersWhateverTheMapOrder) {
  schedule();
  const GameRow game = load_game_row(*conn);
  const auto strengths = team_strengths(*conn, std::nullopt);
  // The same strengths, inserted in reverse order into a map with other buckets.
  std::unordered_map<std::int64_t, engine::TeamStrength> shuffled(64);
  for (std::int64_t id = 8; id >= 1; --id) shuffled.emplace(id, strengths.at(id));
  const SeasonProjections a = simulate_season_odds(*conn, game, strengths, std::nullopt);
  EXPECT_EQ(simulate_season_odds(*conn, game, shuffled, std::nullopt), a);
  conn->exec("UPDATE game SET seed = seed + 1");
  EXPECT_NE(simulate_season_odds(*conn, load_game_row(*conn), strengths, std::nullopt), a);
}

// Each change of a projection's inputs is projected afresh, never answered from what was
// kept for the state before it; the same inputs again are answered from what was kept.
TEST_F(OddsTest, KeptProjectionsAnswerOnlyTheSameInputs) {
  schedule();
  KeptProjections kept;
  const auto strengths = team_strengths(*conn, std::nullopt);
  const auto project = [&](std::optional<std::int32_t> before_day, const auto& by_strength) {
    const GameRow game = load_game_row(*conn);
    const SeasonProjections fresh = simulate_season_odds(*conn, game, by_strength, before_day);
    EXPECT_EQ(simulate_season_odds(*conn, game, by_strength, before_day, &kept), fresh);
    return fresh;
  };
  SeasonProjections last = project(std::nullopt, strengths);
  const KeptProjections::Result first = project_kept(
      read_projection_inputs(*conn, load_game_row(*conn), strengths, std::nullopt), &kept);
  EXPECT_EQ(*first, last);
  EXPECT_EQ(project_kept(read_projection_inputs(*conn, load_game_row(*conn), strengths, std::nullopt), &kept),
            first);

  auto nudged = strengths;
  nudged.at(3).lineup = std::nextafter(nudged.at(3).lineup, 100.0);
  const std::vector<std::pair<const char*, std::function<SeasonProjections()>>> changes = {
      {"a result stored", [&] {
         conn->exec("UPDATE games SET home_runs = 6, away_runs = 2 WHERE id = (SELECT MIN(id) FROM games)");
         return project(std::nullopt, strengths);
       }},
      {"an earlier before day", [&] { return project(0, strengths); }},
      {"a rating a bit higher", [&] { return project(std::nullopt, nudged); }},
      {"another conference", [&] {
         conn->exec("UPDATE programs SET conference_id = 2 WHERE id = 1");
         return project(std::nullopt, strengths);
       }},
      {"another field", [&] {
         Rules rules = load_rules(*conn);
         rules.field = 4;
         store_rules(*conn, rules);
         return project(std::nullopt, strengths);
       }},
      {"another seed", [&] {
         conn->exec("UPDATE game SET seed = seed + 1");
         return project(std::nullopt, strengths);
       }},
      {"the same state again", [&] { return project(std::nullopt, strengths); }},
  };
  for (const auto& [what, change] : changes) {
    const SeasonProjections now = change();
    if (std::string_view(what) == "the same state again") {
      EXPECT_EQ(now, last) << what;
    } else {
      EXPECT_NE(now, last) << what;
    }
    last = now;
  }
}

// The preview read through the command keeps its projection; a stored result, a changed
// rating or a program left without players is read afresh.
TEST_F(OddsTest, ThePreviewAfterAChangeAnswersAsAFreshRead) {
  schedule();
  conn->exec("UPDATE game SET user_program_id = 1");
  const auto fresh = [&] { return write_reply(serialize_season_preview(build_season_preview(*conn, 1))); };
  const auto read = [&] {
    const test::Answer a = test::call(session, platform, "season_preview");
    EXPECT_TRUE(a.ok) << a.text;
    return a.text;
  };
  EXPECT_EQ(read(), fresh());
  for (const char* change : {
           "UPDATE games SET home_runs = 1, away_runs = 7 WHERE id = (SELECT MIN(id) FROM games)",
           "UPDATE players SET contact = contact + 15, power = power + 15 WHERE program_id = 2",
           "UPDATE players SET status = 'departed' WHERE program_id = 3",
       }) {
    const std::string before = read();
    conn->exec(change);
    const std::string after = read();
    EXPECT_EQ(after, fresh()) << change;
    EXPECT_NE(json::parse(after).at("conference_table"), json::parse(before).at("conference_table")) << change;
  }
}

TEST_F(OddsTest, AScheduledProgramWithoutPlayersIsRatedAsAShortRoster) {
  conn->exec(
      "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, "
      "prestige, roster_limit, primary_color, secondary_color) VALUES (9, 2, 'Empty U', 'Nils', "
      "'Town', 'IA', 40, -90, 50, 34, '#000000', '#ffffff')");
  test::insert_game(*conn, 1, 9, 1);
  test::insert_game(*conn, 2, 1, 9);
  const auto strengths = team_strengths(*conn, std::nullopt);
  ASSERT_FALSE(strengths.contains(9));
  const SeasonProjections p =
      simulate_season_odds(*conn, load_game_row(*conn), strengths, std::nullopt);
  ASSERT_TRUE(p.contains(9));
  // Rated 20 against a full roster, it loses nearly every game.
  EXPECT_LT(p.at(9).wins, 0.05);
  EXPECT_GT(p.at(1).wins, 1.9);
}

TEST_F(OddsTest, PreseasonProjectsEveryCallAndStoresNothing) {
  schedule();
  const json::value first = odds();
  const json::array& rows = first.as_array();
  ASSERT_EQ(rows.size(), 8u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const json::object& row = rows[i].as_object();
    EXPECT_EQ(row.at("program_id"), static_cast<std::int64_t>(i + 1));
    EXPECT_TRUE(row.at("opening").is_null());
    EXPECT_EQ(row.begin()->key(), "program_id");
    EXPECT_EQ((row.begin() + 1)->key(), "now");
    EXPECT_EQ((row.begin() + 2)->key(), "opening");
  }
  EXPECT_EQ(odds(), first);
  EXPECT_EQ(stored(), 0);
}

TEST_F(OddsTest, RegularSeasonProjectsEachStateOnceAndServesItFromTheCache) {
  schedule();
  phase("regular_season");
  const json::value first = odds();
  EXPECT_EQ(stored("year = 2027 AND played = -1"), 8);
  EXPECT_EQ(stored("year = 2027 AND played = 0"), 8);
  // Before any result the opening line and the current line are the same projection.
  for (const json::value& row : first.as_array()) EXPECT_EQ(row.at("now"), row.at("opening"));

  // A repeated call reads the stored rows and projects nothing.
  conn->exec("UPDATE standings_odds SET conf_title = 0.125 WHERE played = 0 AND program_id = 3");
  const json::value second = odds();
  EXPECT_EQ(second.as_array()[2].at("now").at("conf_title"), 0.125);

  // A result makes a new state; only it is projected, the opening line is read.
  conn->exec("UPDATE standings_odds SET cws = 0.5 WHERE played = -1 AND program_id = 4");
  conn->exec("UPDATE games SET home_runs = 7, away_runs = 2 WHERE day = 0");
  const json::value third = odds();
  EXPECT_EQ(stored("year = 2027 AND played = 1"), 8);
  EXPECT_EQ(third.as_array()[3].at("opening").at("cws"), 0.5);

  // Current state cached, opening missing: only the opening line is projected again.
  conn->exec("DELETE FROM standings_odds WHERE played = -1");
  conn->exec("DELETE FROM standings_odds WHERE played = 1 AND program_id = 5");
  const json::value fourth = odds();
  EXPECT_EQ(stored("played = -1"), 8);
  ASSERT_EQ(fourth.as_array().size(), 7u);  // rows of the current set only
  EXPECT_EQ(fourth.as_array()[0].at("opening"), first.as_array()[0].at("opening"));

  // A program missing from the opening line alone has no opening odds.
  conn->exec("DELETE FROM standings_odds WHERE played = -1 AND program_id = 2");
  const json::value fifth = odds();
  EXPECT_TRUE(fifth.as_array()[1].at("opening").is_null());
  EXPECT_TRUE(fifth.as_array()[0].at("opening").is_object());
  EXPECT_EQ(stored("played = -1"), 7);
}

TEST_F(OddsTest, LaterPhasesAnswerNullAndTouchNothing) {
  schedule();
  for (const char* p : {"postseason", "postseason_wrap", "recruiting", "development"}) {
    phase(p);
    EXPECT_TRUE(odds().is_null()) << p;
  }
  EXPECT_EQ(stored(), 0);
  session.open.reset();
  EXPECT_EQ(test::call(session, platform, "standings_odds").text, "no save is open");
}

TEST_F(OddsTest, RefreshServesTheStateBeforeTheDay) {
  schedule();
  EXPECT_FALSE(refresh_standings_odds(*conn, 1, 10));  // preseason: nothing
  EXPECT_EQ(stored(), 0);
  phase("regular_season");
  conn->exec("UPDATE games SET home_runs = 3, away_runs = 1 WHERE day < 4");
  const std::optional<TeamOdds> before = refresh_standings_odds(*conn, 1, 2);
  ASSERT_TRUE(before);
  EXPECT_EQ(stored("played = 2"), 8);
  // Days 2 and 3 hold games, so day 4 is another state; day 2 again is served as stored.
  conn->exec("UPDATE standings_odds SET field = 0.75 WHERE played = 2 AND program_id = 1");
  EXPECT_EQ(refresh_standings_odds(*conn, 1, 2)->field, 0.75);
  ASSERT_TRUE(refresh_standings_odds(*conn, 1, 4));
  EXPECT_EQ(stored("played = 4"), 8);
  EXPECT_FALSE(refresh_standings_odds(*conn, 99, 4));
}

}  // namespace
}  // namespace hm::app
