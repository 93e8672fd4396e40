#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/lib/session.hpp"
#include "app/preview/odds_json.hpp"
#include "app/preview/season_odds.hpp"
#include "app/preview/standings_odds.hpp"
#include "app/results/week_notes.hpp"
#include "app/week_report/season_week_report.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/app/week_report/games_fixture.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using test::add_result;

void add_unplayed(SQLite::Database& db, int day, int home, int away) {
  SQLite::Statement st(db,
                       "INSERT INTO games (year, day, stage, home_id, away_id, conference) "
                       "VALUES (2027, ?1, 'regular', ?2, ?3, 1)");
  st.bind(1, day);
  st.bind(2, home);
  st.bind(3, away);
  st.exec();
}

// The statistics league with the user at program 1 ("One U", conference AL with "Two U").
std::unique_ptr<SQLite::Database> league() {
  auto db = test::stats_save();
  db->exec("UPDATE game SET user_program_id = 1");
  return db;
}

std::string error_of(SQLite::Database& db, int from, int to) {
  try {
    season_week_report(db, from, to);
  } catch (const AppError& e) {
    return e.what();
  }
  return "";
}

TEST(SeasonWeekReport, RefusalsInOrder) {
  auto db = league();
  EXPECT_EQ(error_of(*db, 1, 1), "no games played yet");
  add_result(*db, 4, 1, 2, 3, 1);
  EXPECT_EQ(error_of(*db, 1, 0), "no such week");
  EXPECT_EQ(error_of(*db, 0, -3), "no such week");
  db->exec("UPDATE game SET phase = 'postseason'");
  EXPECT_EQ(error_of(*db, 1, 1), "the week report is for the regular season");
  db->exec("UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(error_of(*db, 1, 1), "choose a program first");
}

TEST(SeasonWeekReport, ASeriesWeekClampedToThePlayedWeeks) {
  auto db = league();
  // Week 1: split four with Two U at home; week 2: idle for the user, 3 and 4 play.
  add_result(*db, 4, 1, 2, 5, 1);
  add_result(*db, 5, 1, 2, 2, 4);
  add_result(*db, 6, 1, 2, 6, 6);  // equal runs: not won
  add_result(*db, 6, 1, 2, 7, 0);
  add_result(*db, 9, 3, 4, 1, 0, false);
  add_unplayed(*db, 18, 2, 1);
  add_unplayed(*db, 19, 2, 1);
  add_unplayed(*db, 20, 3, 1);

  const json::object r = season_week_report(*db, 0, 99);
  EXPECT_EQ(r.at("from_week"), 1);
  EXPECT_EQ(r.at("to_week"), 2);
  EXPECT_EQ(r.at("title"), "Went 2-2");  // several weeks: no headline
  EXPECT_TRUE(r.at("honor_hitter").is_null());

  const json::object one = season_week_report(*db, 1, 1);
  EXPECT_EQ(one.at("title"), "Split with Two U");
  EXPECT_EQ(one.at("series").as_array()[0].at("verdict"), "Split 2-2");
  EXPECT_EQ(one.at("record"), (json::array{2, 2}));
  EXPECT_EQ(one.at("streak"), 1);
  EXPECT_EQ(one.at("conference"), "AL");
  EXPECT_TRUE(one.at("rpi").at("before").is_null());
  EXPECT_FALSE(one.at("rpi").at("after").is_null());
  EXPECT_TRUE(one.at("place").at("before").is_null());
  EXPECT_EQ(one.at("games_back"), 0.0);
  EXPECT_EQ(one.at("berths"), 0);  // a conference of two programs
  EXPECT_EQ(one.at("race").as_array().size(), 2u);
  EXPECT_FALSE(one.at("last").as_bool());

  const json::object idle = season_week_report(*db, 5, 2);  // from above to: one week
  EXPECT_EQ(idle.at("from_week"), 2);
  EXPECT_EQ(idle.at("title"), "Idle week");
  EXPECT_TRUE(idle.at("series").as_array().empty());
  EXPECT_EQ(idle.at("record"), (json::array{2, 2}));
  // Next: week 3, two at Two U and one at Three U; one record per opponent.
  EXPECT_EQ(idle.at("next").as_array().size(), 3u);
  const json::array& nr = idle.at("next_records").as_array();
  ASSERT_EQ(nr.size(), 2u);
  EXPECT_EQ(nr[0].as_array()[0], 2);
  EXPECT_EQ(nr[0].as_array()[1], 2);
  EXPECT_EQ(nr[0].as_array()[2], 2);
}

TEST(SeasonWeekReport, GamesBackInHalvesAndTheLastWeek) {
  auto db = league();
  add_result(*db, 4, 2, 1, 5, 1);
  add_result(*db, 5, 2, 1, 5, 1);
  add_result(*db, 6, 1, 3, 5, 1);  // conference flag on a cross game: one more for the user
  const json::object r = season_week_report(*db, 1, 1);
  EXPECT_EQ(r.at("place").at("after"), 2);
  EXPECT_EQ(r.at("games_back"), 1.5);
  EXPECT_EQ(r.at("streak"), 1);
  EXPECT_TRUE(r.at("last").as_bool());
  EXPECT_TRUE(r.at("next").as_array().empty());
}

TEST(SeasonWeekReport, OddsOfAFullLeagueAreProjectedForBothDays) {
  auto db = test::memory_save_at_version(43);
  test::build_league(*db, test::LeagueShape{});
  db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
  std::int32_t day = 0;
  // Every pair once, a game a day; the first ten days played, week 2 in progress.
  for (std::int64_t h = 1; h <= 8; ++h) {
    for (std::int64_t a = 1; a <= 8; ++a) {
      if (h == a) continue;
      const auto runs = day < 10 ? std::optional(std::pair{4, 2}) : std::nullopt;
      test::insert_game(*db, day++, h, a, runs, (h - 1) / 4 == (a - 1) / 4);
    }
  }
  const json::object r = season_week_report(*db, 2, 2);
  EXPECT_TRUE(r.at("odds").at("before").is_object());
  EXPECT_TRUE(r.at("odds").at("after").is_object());
  EXPECT_EQ(r.at("race").as_array().size(), 4u);
  EXPECT_EQ(r.at("berths"), 4);
  EXPECT_FALSE(r.at("next").as_array().empty());
}

// The full league of the test above: every pair once, a game a day, the first `played` days
// played, with idle days 14 to 20 (week 3) between the games.
std::unique_ptr<SQLite::Database> odds_league(int played) {
  auto db = test::memory_save_at_version(43);
  test::build_league(*db, test::LeagueShape{});
  db->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
  std::int32_t day = 0;
  for (std::int64_t h = 1; h <= 8; ++h) {
    for (std::int64_t a = 1; a <= 8; ++a) {
      if (h == a) continue;
      if (day == 14) day = 21;
      const auto runs = day < played ? std::optional(std::pair{4 + int(h % 3), 3}) : std::nullopt;
      test::insert_game(*db, day++, h, a, runs, (h - 1) / 4 == (a - 1) / 4);
    }
  }
  return db;
}

std::vector<std::string> odds_rows(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT * FROM standings_odds");
  std::vector<std::string> out;
  while (st.executeStep()) {
    std::string row;
    for (int c = 0; c < st.getColumnCount(); ++c) row += st.getColumn(c).getString() + " ";
    out.push_back(row);
  }
  return out;
}

json::object odds_pair(const std::optional<TeamOdds>& before, const std::optional<TeamOdds>& after) {
  json::object o;
  serialize_odds_field(o, "before", before);
  serialize_odds_field(o, "after", after);
  return o;
}

// The report projects its two states on other threads: its odds and the stored rows are
// those of the two refreshes one after the other, whichever states were stored or kept
// before, for a week with new states, an idle week (both states the same) and a week read
// again.
TEST(SeasonWeekReport, OddsAreThoseOfTheTwoRefreshesInTurn) {
  struct Case {
    const char* what;
    int played;
    std::vector<std::pair<int, int>> earlier;  // reports read first
    int week;
  };
  const std::vector<Case> cases = {
      {"both states new", 12, {}, 2},
      {"the state before stored", 12, {{1, 1}}, 2},
      {"an idle week", 40, {}, 3},
      {"an idle week after the one before", 40, {{2, 2}}, 3},
      {"a week read again", 40, {{4, 4}, {2, 2}}, 4},
      {"an old week below the two kept", 40, {{4, 4}, {5, 5}}, 2},
  };
  for (const Case& c : cases) {
    auto fast = odds_league(c.played);
    auto old = odds_league(c.played);
    KeptProjections kept;
    for (const auto& [from, to] : c.earlier) {
      season_week_report(*fast, from, to, &kept);
      season_week_report(*old, from, to);
    }
    const json::object report = season_week_report(*fast, c.week, c.week, &kept);
    const std::int32_t start = 7 * (c.week - 1);
    const auto before = refresh_standings_odds(*old, 1, start);
    const auto after = refresh_standings_odds(*old, 1, start + 7);
    EXPECT_EQ(report.at("odds").as_object(), odds_pair(before, after)) << c.what;
    EXPECT_TRUE(before && after) << c.what;
    EXPECT_EQ(odds_rows(*fast), odds_rows(*old)) << c.what;
  }
}

TEST(WeekNotes, OutsideTheSeasonNoQueryIsMade) {
  SQLite::Database empty(":memory:");  // no tables: any query would fail
  EXPECT_TRUE(weekly_notes(empty, 2027, 0).empty());
  EXPECT_TRUE(weekly_notes(empty, 2027, 15).empty());
}

TEST(WeekNotes, ANewConferenceLeaderAndStreaksOfSevenExtendedInTheWeek) {
  auto db = league();
  add_result(*db, 0, 1, 2, 3, 1);  // One U leads AL after week 1
  add_result(*db, 1, 3, 4, 3, 1);  // Three U leads BE
  for (int d = 7; d < 12; ++d) add_result(*db, d, 2, 1, 4, 0);  // Two U takes over in week 2
  EXPECT_TRUE(weekly_notes(*db, 2027, 1).empty());  // no leader before week 1
  const auto notes = weekly_notes(*db, 2027, 2);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], (WeekNote{2, "Two U", "Conference race", "Two U takes first in the AL"}));
  EXPECT_TRUE(weekly_notes(*db, 2027, 3).empty());  // week 3: nothing played

  for (int d = 14; d < 16; ++d) add_result(*db, d, 2, 3, 4, 0, false);  // streak 7 in week 3
  const auto streak = weekly_notes(*db, 2027, 3);
  ASSERT_EQ(streak.size(), 1u);
  EXPECT_EQ(streak[0].title, "Two U has won 7 straight");
  EXPECT_TRUE(weekly_notes(*db, 2027, 4).empty());  // did not play in week 4
}

TEST(WeekNotes, ConferenceLeaderTieBreaks) {
  const std::vector<NoteProgram> programs = {{2, "Alpha U", 1}, {1, "Beta U", 1}, {3, "Zed U", 1}};
  std::unordered_map<std::int64_t, NoteRecord> records;
  records[1] = {5, 1, 2, 1, 0, false};
  records[2] = {4, 2, 2, 1, 0, false};
  records[3] = {9, 0, 0, 0, 0, false};  // no conference game: skipped
  EXPECT_EQ(conference_leaders(programs, records).at(1), 1);
  records[2].wins = 5;
  records[2].losses = 1;
  EXPECT_EQ(conference_leaders(programs, records).at(1), 2);
}

TEST(WeekNotes, UpsetsOfRankedProgramsOnTheWeekend) {
  auto db = league();
  add_result(*db, 4, 1, 2, 1, 3);  // Fri-Sun: One U drops 2 of 3 at home
  add_result(*db, 5, 1, 2, 4, 3);
  add_result(*db, 6, 1, 2, 0, 2);
  add_result(*db, 4, 4, 3, 5, 1);  // Three U swept away
  add_result(*db, 5, 4, 3, 5, 1);
  const engine::RankMap ranks = {{1, 1}, {2, 3}, {3, 10}, {4, 11}};
  const auto notes = weekend_series_notes(*db, 2027, 0, ranks);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].title, "No. 1 One U drops 2 of 3 vs Two U");
  EXPECT_EQ(notes[1].title, "No. 10 Three U swept at Four U");
  EXPECT_EQ(notes[1].label, "Upset");
  EXPECT_TRUE(weekend_series_notes(*db, 2027, 0, {{3, 11}}).empty());
}

TEST(WeekNotes, CommandAnswersTheNotesArray) {
  Session session;
  test::FakePlatform platform{std::nullopt};
  auto db = league();
  session.open.emplace(OpenSave{"notes", std::move(db), {}});
  const test::Answer a = test::call(session, platform, "week_notes", R"({"week":0})");
  EXPECT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, "[]");
  const test::Answer r = test::call(session, platform, "season_week_report", R"({"fromWeek":1,"toWeek":1})");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.text, "no games played yet");
}

}  // namespace
}  // namespace hm::app
