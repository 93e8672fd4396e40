#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/game_state/brackets.hpp"
#include "app/save/game_row.hpp"
#include "app/season/postseason_run.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/query_rows.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

using test::count;

// A league whose regular season is played: program p beat p + 1 (odd p) at home on day 95,
// so the odd programs lead their conferences and every program has an RPI.
class Postseason {
 public:
  Postseason(std::vector<int> conferences, Rules rules) {
    test::LeagueShape shape;
    shape.conference_sizes = std::move(conferences);
    shape.roster_size = 0;
    shape.rules = rules;
    programs = test::build_league(*db, shape);
    for (std::int64_t p = 1; p + 1 <= programs; p += 2) {
      test::insert_game(*db, 95, p, p + 1, {{2, 1}}, true);
    }
    db->exec("UPDATE game SET phase = 'postseason'");
  }

  // Plays every game of the next unplayed day (the home side wins unless told otherwise),
  // then lets the brackets advance: afresh, or through `kept` told the day's games. False
  // when nothing was left.
  bool play_day(const std::function<bool(std::int64_t home, std::int64_t away)>& home_wins = {},
                PostseasonAdvance* kept = nullptr) {
    auto day = db->execAndGet("SELECT MIN(day) FROM games WHERE home_runs IS NULL");
    if (day.isNull()) return false;
    SQLite::Statement games(*db, "SELECT id, home_id, away_id FROM games WHERE home_runs IS NULL AND day = ?1");
    games.bind(1, day.getInt());
    SQLite::Statement set(*db, "UPDATE games SET home_runs = ?1, away_runs = ?2 WHERE id = ?3");
    std::vector<DayGame> scored;
    while (games.executeStep()) {
      scored.push_back({games.getColumn(0).getInt64(), "", games.getColumn(1).getInt64(),
                        games.getColumn(2).getInt64(), false});
      const bool home = !home_wins || home_wins(games.getColumn(1).getInt64(), games.getColumn(2).getInt64());
      set.bind(1, home ? 5 : 1);
      set.bind(2, home ? 1 : 5);
      set.bind(3, games.getColumn(0).getInt64());
      set.exec();
      set.reset();
    }
    if (kept != nullptr) {
      kept->run_after(scored);
    } else {
      advance_postseason(*db, load_game_row(*db));
    }
    return true;
  }

  // Every row of the brackets and games, in key order, as text.
  std::vector<std::string> rows() {
    return test::query_rows(*db, {"SELECT * FROM brackets ORDER BY id",
                                  "SELECT * FROM bracket_teams ORDER BY bracket_id, seed",
                                  "SELECT * FROM games ORDER BY id"});
  }

  void play_out() {
    for (int guard = 0; guard < 200 && play_day(); ++guard) {
    }
  }

  // stage -> (count, format) of the year's brackets.
  std::map<std::string, std::pair<int, std::string>> stages() {
    std::map<std::string, std::pair<int, std::string>> out;
    for (const BracketRow& b : load_brackets(*db, 2027)) {
      auto& e = out[b.stage];
      ++e.first;
      e.second = b.format == BracketFormat::double_elim ? "double_elim"
                 : b.format == BracketFormat::series    ? "series"
                                                        : "single";
    }
    return out;
  }

  std::int32_t first_day(const std::string& stage) {
    SQLite::Statement st(*db, "SELECT MIN(first_day) FROM brackets WHERE stage = ?1");
    st.bind(1, stage);
    st.executeStep();
    return st.getColumn(0).getInt();
  }

  std::unique_ptr<SQLite::Database> db = test::memory_save_at_version(43);
  std::int64_t programs = 0;
};

Rules rules_with(std::uint64_t field, engine::ConferenceTournaments tournaments =
                                          engine::ConferenceTournaments::standard) {
  Rules r;
  r.field = field;
  r.conference_tournaments = tournaments;
  r.hosting_standards = false;
  return r;
}

TEST(PostseasonRun, EveryFieldSizePlaysItsStagesToAChampion) {
  struct Case {
    std::uint64_t field;
    std::map<std::string, std::pair<int, std::string>> stages;
  };
  const std::pair<int, std::string> conference{16, "double_elim"}, final{1, "series"},
      cws{2, "double_elim"};
  const Case cases[] = {
      {64, {{"conference", conference}, {"regional", {16, "double_elim"}}, {"super", {8, "series"}}, {"cws", cws}, {"final", final}}},
      {32, {{"conference", conference}, {"regional", {8, "double_elim"}}, {"cws", cws}, {"final", final}}},
      {16, {{"conference", conference}, {"super", {8, "series"}}, {"cws", cws}, {"final", final}}},
      {8, {{"conference", conference}, {"cws", cws}, {"final", final}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Postseason ps(std::vector<int>(16, 4), rules_with(c.field));
    start_postseason(*ps.db, 2027);
    // Four-team conference brackets from day 99: seeds 1 v 4 and 2 v 3 first.
    EXPECT_EQ(count(*ps.db, "SELECT COUNT(*) FROM games WHERE stage = 'conference' AND day = 99"), 32);
    EXPECT_EQ(count(*ps.db, "SELECT COUNT(*) FROM brackets WHERE number % 10 <> 1"), 0);
    ps.play_out();
    EXPECT_EQ(ps.stages(), c.stages);
    ASSERT_TRUE(load_national_champion(*ps.db, 2027).has_value());
    // Home teams always win here, so no double-elimination bracket needs its seventh
    // game: the conference tournaments end on day 102 and the first national stage starts
    // two days later.
    const std::string first_stage = c.field == 64 || c.field == 32 ? "regional"
                                    : c.field == 16                ? "super"
                                                                   : "cws";
    EXPECT_EQ(ps.first_day(first_stage), 104);
    EXPECT_EQ(count(*ps.db, "SELECT COUNT(*) FROM games WHERE stage <> 'regular' AND conference <> 0"), 0);
    EXPECT_EQ(count(*ps.db, "SELECT COUNT(*) FROM bracket_teams t JOIN brackets b ON b.id = t.bracket_id "
                            "WHERE b.stage IN ('regional', 'super', 'cws') AND b.first_day = 104"),
              static_cast<std::int64_t>(std::min<std::uint64_t>(c.field, 64)));
  }
}

// One advance kept over the whole postseason, which reads the brackets once and passes over
// those with nothing newly scored, writes the rows an advance read afresh each day writes,
// with series and double-elimination brackets played to their last games.
TEST(PostseasonRun, AnAdvanceKeptOverEveryDayWritesWhatOneReadAfreshDoes) {
  // Every third game played goes to the away side.
  const auto every_third_away = [](int& played) {
    return [&played](std::int64_t, std::int64_t) { return played++ % 3 != 1; };
  };
  for (const std::uint64_t field : {64u, 16u, 8u}) {
    SCOPED_TRACE(field);
    Postseason fresh(std::vector<int>(16, 4), rules_with(field));
    start_postseason(*fresh.db, 2027);
    int fresh_played = 0;
    const auto fresh_wins = every_third_away(fresh_played);
    for (int guard = 0; guard < 200 && fresh.play_day(fresh_wins); ++guard) {
    }
    Postseason kept(std::vector<int>(16, 4), rules_with(field));
    start_postseason(*kept.db, 2027);
    PostseasonAdvance advance(*kept.db, load_game_row(*kept.db));
    int kept_played = 0;
    const auto kept_wins = every_third_away(kept_played);
    for (int guard = 0; guard < 200 && kept.play_day(kept_wins, &advance); ++guard) {
    }
    ASSERT_TRUE(load_national_champion(*kept.db, 2027).has_value());
    EXPECT_GT(count(*kept.db, "SELECT COUNT(*) FROM games WHERE slot = 7"), 0);
    EXPECT_GT(count(*kept.db, "SELECT COUNT(*) FROM games g JOIN brackets b ON b.id = g.bracket_id "
                              "WHERE b.format = 'series' AND g.slot = 3"),
              0);
    EXPECT_EQ(kept.rows(), fresh.rows());
  }
}

TEST(PostseasonRun, TwelveMemberConferencePlaysPodsAndAFinal) {
  Postseason ps({12, 4}, rules_with(8));
  start_postseason(*ps.db, 2027);
  // Standing order: odd programs (winners) by id, then the even ones: 1 3 5 7 9 11 2 4 ...
  EXPECT_EQ(load_bracket_seeds(*ps.db, 1), (std::vector<std::int64_t>{1, 7, 9, 4}));
  EXPECT_EQ(load_bracket_seeds(*ps.db, 2), (std::vector<std::int64_t>{3, 5, 11, 2}));
  EXPECT_EQ(count(*ps.db, "SELECT number FROM brackets WHERE id = 2"), 12);
  SQLite::Statement first(*ps.db, "SELECT home_id, away_id FROM games WHERE day = 99 AND bracket_id = 1 ORDER BY slot");
  ASSERT_TRUE(first.executeStep());
  EXPECT_EQ(first.getColumn(0).getInt64(), 1);
  EXPECT_EQ(first.getColumn(1).getInt64(), 4);
  ASSERT_TRUE(first.executeStep());
  EXPECT_EQ(first.getColumn(0).getInt64(), 7);
  EXPECT_EQ(first.getColumn(1).getInt64(), 9);
  ps.play_out();
  // Pods on days 99-102, the conference final the day after.
  EXPECT_EQ(count(*ps.db, "SELECT first_day FROM brackets WHERE number = 10"), 103);
  EXPECT_EQ(count(*ps.db, "SELECT format = 'single' FROM brackets WHERE number = 10"), 1);
  EXPECT_EQ(count(*ps.db, "SELECT home_id FROM games WHERE bracket_id = (SELECT id FROM brackets WHERE number = 10)"),
            count(*ps.db, "SELECT champion_id FROM brackets WHERE number = 11"));
  EXPECT_EQ(ps.first_day("cws"), 105);
}

TEST(PostseasonRun, WithoutConferenceTournamentsTheFieldIsBuiltAtOnce) {
  Postseason ps({4, 4, 4, 4}, rules_with(8, engine::ConferenceTournaments::none));
  start_postseason(*ps.db, 2027);
  EXPECT_EQ(ps.stages(), (std::map<std::string, std::pair<int, std::string>>{{"cws", {2, "double_elim"}}}));
  EXPECT_EQ(ps.first_day("cws"), 97);  // two days after the last regular-season game
  const std::int64_t brackets = count(*ps.db, "SELECT COUNT(*) FROM brackets");
  const std::int64_t games = count(*ps.db, "SELECT COUNT(*) FROM games");
  advance_postseason(*ps.db, load_game_row(*ps.db));
  EXPECT_EQ(count(*ps.db, "SELECT COUNT(*) FROM brackets"), brackets);
  EXPECT_EQ(count(*ps.db, "SELECT COUNT(*) FROM games"), games);
}

TEST(PostseasonRun, NothingHappensOutsideThePostseason) {
  Postseason ps({4, 4}, rules_with(8));
  ps.db->exec("UPDATE game SET phase = 'regular_season'");
  insert_bracket(*ps.db, 2027, "conference", 11, engine::BracketFormat::double_elim, 99, {1, 3, 2, 4});
  advance_postseason(*ps.db, load_game_row(*ps.db));
  EXPECT_EQ(count(*ps.db, "SELECT COUNT(*) FROM games WHERE stage <> 'regular'"), 0);
}

void add_facility(SQLite::Database& db, std::int64_t program, const char* kind, int level,
                  int opened) {
  SQLite::Statement f(db, "INSERT INTO facilities (program_id, kind, level, opened_year) VALUES (?1, ?2, ?3, ?4)");
  f.bind(1, program);
  f.bind(2, kind);
  f.bind(3, level);
  f.bind(4, opened);
  f.exec();
}

TEST(PostseasonRun, ARegionalTopSeedWithoutFacilitiesGivesWayToSeedTwo) {
  Rules rules = rules_with(32, engine::ConferenceTournaments::none);
  rules.hosting_standards = true;
  // No program has facilities: nobody may host and the seeds stay as paired.
  Postseason plain(std::vector<int>(8, 4), rules);
  start_postseason(*plain.db, 2027);
  const std::vector<std::int64_t> paired = load_bracket_seeds(*plain.db, 1);
  ASSERT_EQ(paired.size(), 4u);

  struct Case {
    int field_opened;
    bool exchanged;
  };
  // A field of level 3 opened 20 years ago counts as level 2; opened 25 years ago, as 1.
  for (const Case c : {Case{2007, true}, Case{2002, false}}) {
    SCOPED_TRACE(c.field_opened);
    Postseason ps(std::vector<int>(8, 4), rules);
    add_facility(*ps.db, paired[0], "stadium", 1, 2000);
    add_facility(*ps.db, paired[0], "field", 5, 2020);
    add_facility(*ps.db, paired[1], "stadium", 2, 2000);
    add_facility(*ps.db, paired[1], "field", 3, c.field_opened);
    start_postseason(*ps.db, 2027);
    const std::vector<std::int64_t> seeds = load_bracket_seeds(*ps.db, 1);
    const std::vector<std::int64_t> swapped = {paired[1], paired[0], paired[2], paired[3]};
    EXPECT_EQ(seeds, c.exchanged ? swapped : paired);
  }
}

}  // namespace
}  // namespace hm::app
