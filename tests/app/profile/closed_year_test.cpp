/*
 * Plays a small league through the session commands until a year is closed, then checks that the
 * year's statistics stay the same afterwards. The fixture drives the phases and takes a snapshot
 * of 2027 through several readers, once while 2027 is the current year and once from the 2028
 * preseason, when part of the game lines is gone. Two further tests compare what the roll-up
 * returns with its stored rows, and the awards of the close with the same picks inserted one by
 * one. Most comparisons rest on rows turned into text, so their order counts too.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/transaction.hpp"
#include "app/lib/session.hpp"
#include "app/profile/award_backfill_steps.hpp"
#include "app/profile/award_candidates.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "app/stats/fielding_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/league_totals_json.hpp"
#include "app/stats/season_lines.hpp"
#include "app/stats/team_season_lines.hpp"
#include "tests/app/profile/award_year_fixture.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// Every statistic of a closed year, as its readers give it.
struct YearStats {
  // Whole rows as text, so a change in any column shows, including columns the readers below don't
  // return.
  std::string tables;
  std::vector<engine::SeasonWar> seasons;
  FieldingLineMap fielding;
  engine::LeagueContext context;
  std::string awards;
  std::string honors;
  // One text per player of program 1: id, plate appearances and WAR for hitters; id, outs, WAR and
  // FIP base for pitchers. That program's games keep their lines after the pruning.
  std::vector<std::string> kept_team;

  bool operator==(const YearStats&) const = default;
};

// A small league of two conferences plays 2027 through the commands, with program 1 as the
// user's; the test follows the closed year into the 2028 preseason.
class ClosedYear : public ::testing::Test {
 protected:
  // The plain pointer is taken before ownership moves into the session, so `db` is valid only as
  // long as `session.open` holds the save.
  void SetUp() override {
    auto owned = test::memory_save_at_version(43);
    test::build_league(*owned, {});
    owned->exec("UPDATE game SET user_program_id = 1");
    db = owned.get();
    session.open.emplace(OpenSave{"closed", std::move(owned), {}});
  }

  // A refused command is recorded as a failure without ending the test, and the caller then gets a
  // null value.
  json::value ok(std::string_view command, const std::string& args = "{}") {
    const test::Answer a = test::call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  // Gives the reply text without checking that the command succeeded, so the snapshot compares the
  // reply character by character.
  std::string text(std::string_view command, const std::string& args) {
    return test::call(session, platform, command, args).text;
  }
  // A single value comes back with a trailing semicolon, as in "0;". Counts can still go straight
  // to std::stoi, which stops at the semicolon.
  std::string rows(const std::string& sql) { return test::rows_text(*db, sql); }

  // Advances, playing each phase out, until the phase is `target`.
  void advance_to(const std::string& target) {
    // The bound turns a phase that never moves on into a failure instead of an endless loop. Only
    // the phase name is compared, so a call made after the target has passed runs on into the next
    // year.
    for (int guard = 0; guard < 20; ++guard) {
      const std::string phase = rows("SELECT phase FROM game");
      if (phase == target + ";") return;
      if (phase == "regular_season;" || phase == "postseason;") ok("sim", R"({"scope":"phase"})");
      // Writes the recruiting counters directly instead of playing the weeks, so that the advance
      // below can follow at once.
      if (phase == "recruiting;") db->exec("UPDATE game SET recruiting_week = 6, signing_wave = 3");
      ok("advance");
    }
    // FAIL leaves only this helper; the calling test runs on, which is one reason the tests check
    // the year themselves.
    FAIL() << "never reached " << target;
  }

  // The current year is read anew at each call: the first snapshot reads 2027 as the current year,
  // the second as a past one.
  YearStats stats_of_2027() {
    YearStats s;
    // Sorting by key makes the text independent of storage order. Awards and finalists are sorted
    // by rowid instead, so the order in which they were inserted is compared as well.
    s.tables = rows("SELECT * FROM player_seasons ORDER BY player_id, program_id") +
               rows("SELECT * FROM player_fielding ORDER BY player_id, program_id, position") +
               rows("SELECT * FROM league_years") + rows("SELECT * FROM season_bests") +
               rows("SELECT * FROM awards ORDER BY rowid") +
               rows("SELECT * FROM award_finalists ORDER BY rowid");
    const std::int64_t current = db->execAndGet("SELECT year FROM game").getInt64();
    const LeagueContexts contexts = load_league_totals(*db, current);
    s.seasons = load_season_war(*db, 2027, current);
    s.fielding = load_fielding_lines(*db, ByYear{2027}, current, contexts);
    s.context = contexts.at(2027);
    s.awards = text("awards", R"({"year":2027})");
    // Program 5 isn't the user's, so its games against other such programs lose their lines
    // between the two snapshots.
    s.honors = text("program_honors", R"({"programId":5})");
    const TeamSeasonLines team = team_season_lines(*db, 1, 2027);
    for (const HitterSeasonLine& h : team.batting) {
      s.kept_team.push_back(std::to_string(h.player_id) + " " + std::to_string(h.line.pa) + " " +
                            std::to_string(h.war));
    }
    for (const PitcherSeasonLine& p : team.pitching) {
      s.kept_team.push_back(std::to_string(p.player_id) + " " + std::to_string(p.line.outs) + " " +
                            std::to_string(p.war) + " " + std::to_string(p.line.fip_base));
    }
    return s;
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

TEST_F(ClosedYear, TheCloseStoresTheYearAndPruningLeavesEveryStatisticAsItWas) {
  advance_to("postseason_wrap");
  EXPECT_GT(std::stoi(rows("SELECT COUNT(*) FROM player_seasons WHERE year = 2027")), 200);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM player_seasons WHERE war IS NULL"), "0;");
  EXPECT_GT(std::stoi(rows("SELECT COUNT(*) FROM player_fielding WHERE year = 2027")), 100);
  const engine::LeagueTotals totals =
      deserialize_league_totals(db->execAndGet("SELECT totals FROM league_years WHERE year = 2027").getString());
  // The expected order is that of the position codes as text: digits before letters, and C before
  // CF.
  std::string order;
  for (const engine::Fielding& f : totals.fielding) order += std::string(engine::position_code(f.position)) + " ";
  EXPECT_EQ(order, "1B 2B 3B C CF DH LF RF SS ");
  EXPECT_LE(std::stoi(rows("SELECT COUNT(*) FROM season_bests WHERE year = 2027")), 8);
  EXPECT_EQ(rows("SELECT kind FROM awards ORDER BY rowid LIMIT 2"), "player_of_year;pitcher_of_year;");
  // COUNT(DISTINCT) skips NULL, so finalists without a conference don't add to the two.
  EXPECT_EQ(rows("SELECT COUNT(DISTINCT conference_id) FROM award_finalists"), "2;");

  const YearStats before = stats_of_2027();
  const std::string others = "SELECT COUNT(*) FROM games g WHERE g.year = 2027 AND g.home_id != 1 AND g.away_id != 1";
  // Without lines to prune at this point, the zero expected after the advance would prove nothing.
  ASSERT_GT(std::stoi(rows("SELECT COUNT(*) FROM batting_lines b JOIN games g ON g.id = b.game_id "
                           "WHERE g.year = 2027 AND g.home_id != 1 AND g.away_id != 1")),
            0);
  advance_to("preseason");
  ASSERT_EQ(rows("SELECT year FROM game"), "2028;");
  // Batting and pitching lines are added into one number, so zero means both are gone. The games
  // themselves must remain, as the next check shows.
  EXPECT_EQ(rows("SELECT (SELECT COUNT(*) FROM batting_lines b JOIN games g ON g.id = b.game_id "
                 "WHERE g.year = 2027 AND g.home_id != 1 AND g.away_id != 1) + (SELECT COUNT(*) "
                 "FROM pitching_lines l JOIN games g ON g.id = l.game_id WHERE g.year = 2027 "
                 "AND g.home_id != 1 AND g.away_id != 1)"),
            "0;");
  EXPECT_NE(rows(others), "0;");
  EXPECT_GT(std::stoi(rows("SELECT COUNT(*) FROM batting_lines b JOIN games g ON g.id = b.game_id "
                           "WHERE g.year = 2027 AND (g.home_id = 1 OR g.away_id = 1)")),
            0);

  const YearStats after = stats_of_2027();
  // Compared member by member, so a failure names the statistic that moved.
  EXPECT_EQ(after.tables, before.tables);
  EXPECT_EQ(after.seasons, before.seasons);
  EXPECT_EQ(after.fielding, before.fielding);
  EXPECT_EQ(after.context, before.context);
  EXPECT_EQ(after.awards, before.awards);
  EXPECT_EQ(after.honors, before.honors);
  EXPECT_EQ(after.kept_team, before.kept_team);
}

// The roll-up values a second season from what it has just read; the same year read back
// from its stored rows, as every later reader sees it, gives the same lines, totals and WAR.
TEST_F(ClosedYear, TheRollUpOfALaterSeasonMatchesItsRowsReadBack) {
  advance_to("postseason_wrap");
  // Goes from the wrap of 2027 through the 2028 preseason and regular season. The phase is then
  // played out but not advanced, which leaves 2028 for the test to roll up by hand.
  advance_to("postseason");
  ok("sim", R"({"scope":"phase"})");
  ASSERT_EQ(rows("SELECT year FROM game"), "2028;");

  // The roll-up and all reads below share one connection, which sees its own uncommitted rows.
  Transaction tx(*db);
  const FieldingLineMap fielding = roll_up_player_seasons(*db, 2028);
  ASSERT_GT(fielding.size(), 100u);
  const engine::LeagueTotals totals = sum_league_totals(*db, 2028);
  EXPECT_EQ(deserialize_league_totals(db->execAndGet("SELECT totals FROM league_years WHERE year = 2028").getString()),
            totals);
  // Built from the totals just summed, which the check above has found equal to the stored ones.
  const LeagueContexts contexts{{2028, engine::league_position_averages(totals.batting, totals.pitching, totals.fielding)}};
  EXPECT_EQ(fielding, load_fielding_lines(*db, ByYear{2028}, 2028, contexts));

  const std::string seasons = "SELECT * FROM player_seasons WHERE year = 2028 ORDER BY player_id, program_id";
  const std::string before = rows(seasons);
  // Valuing the stored rows once more must give the same lines and leave each column of the season
  // rows, WAR included, as it was.
  EXPECT_EQ(league_totals_and_war(*db, 2028), fielding);
  EXPECT_EQ(rows(seasons), before);
}

// The year's awards and finalists written as they once were: one insert a row.
void insert_awards_row_by_row(SQLite::Database& db, std::int64_t year,
                              const std::vector<engine::AwardCandidate>& candidates) {
  SQLite::Statement award(db, "INSERT INTO awards (year, kind, conference_id, team, slot, player_id, program_id) "
                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  for (const engine::AwardPick& pick : engine::choose_award_picks(candidates)) {
    award.bind(1, year);
    award.bind(2, std::string(engine::award_kind_text(pick.kind)));
    // A bind without a value sets NULL. It can't be left out: reset keeps earlier bindings, so the
    // conference of the previous pick would carry over. The slot below needs the same.
    pick.conference ? award.bind(3, *pick.conference) : award.bind(3);
    award.bind(4, static_cast<int>(pick.team));
    pick.slot ? award.bind(5, std::string(engine::award_slot_text(*pick.slot))) : award.bind(5);
    award.bind(6, pick.player_id);
    award.bind(7, pick.program_id);
    award.exec();
    // The statement must be reset before it can be bound and run for the next pick.
    award.reset();
  }
  SQLite::Statement finalist(db, "INSERT INTO award_finalists (year, kind, conference_id, rank, player_id, "
                                 "program_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  for (const engine::AwardFinalistPick& f : engine::choose_finalist_picks(candidates)) {
    finalist.bind(1, year);
    finalist.bind(2, std::string(engine::award_kind_text(f.kind)));
    f.conference ? finalist.bind(3, *f.conference) : finalist.bind(3);
    finalist.bind(4, static_cast<int>(f.rank));
    finalist.bind(5, f.player_id);
    finalist.bind(6, f.program_id);
    finalist.exec();
    finalist.reset();
  }
}

TEST_F(ClosedYear, TheClosesAwardsAreThoseOfAFreshReadWrittenOneRowAtATime) {
  advance_to("postseason_wrap");
  // Columns are named one by one rather than with a star, while the rowid order still checks the
  // sequence of inserts.
  const std::string awards = "SELECT year, kind, conference_id, team, slot, player_id, program_id FROM awards "
                             "ORDER BY rowid";
  const std::string finalists = "SELECT year, kind, conference_id, rank, player_id, program_id FROM "
                                "award_finalists ORDER BY rowid";
  const std::string closed = rows(awards) + rows(finalists);
  // Guards against comparing two empty texts at the end.
  ASSERT_GT(std::stoi(rows("SELECT COUNT(*) FROM awards")), 64);
  ASSERT_GT(std::stoi(rows("SELECT COUNT(*) FROM award_finalists")), 0);
  const std::vector<engine::AwardCandidate> candidates = load_award_candidates(*db, 2027);
  // Both tables are emptied after the candidates are loaded, so the final text can only come from
  // the inserts of the helper.
  db->exec("DELETE FROM awards");
  db->exec("DELETE FROM award_finalists");
  insert_awards_row_by_row(*db, 2027, candidates);
  EXPECT_EQ(rows(awards) + rows(finalists), closed);
}

}  // namespace
}  // namespace hm::app
