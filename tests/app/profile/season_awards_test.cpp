#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/profile/award_backfill_steps.hpp"
#include "app/profile/award_candidates.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "app/opening/backfill_on_open.hpp"
#include "tests/app/profile/award_year_fixture.hpp"

namespace hm::app {
namespace {

class SeasonAwards : public ::testing::Test {
 protected:
  void SetUp() override {
    db = test::stats_save(2028);
    test::insert_award_year(*db);
  }

  std::string rows(const std::string& sql) { return test::rows_text(*db, sql); }

  std::string awards() {
    return rows("SELECT year, kind, conference_id, team, slot, player_id, program_id FROM awards "
                "ORDER BY rowid");
  }
  std::string finalists() {
    return rows("SELECT year, kind, conference_id, rank, player_id, program_id FROM "
                "award_finalists ORDER BY rowid");
  }

  std::unique_ptr<SQLite::Database> db;
};

TEST_F(SeasonAwards, CandidatesAreJudgedWhereTheyPlayedInTheSeasonsConference) {
  const auto candidates = load_award_candidates(*db, 2027);
  ASSERT_EQ(candidates.size(), 9u);
  const auto find = [&](std::int64_t id) {
    for (const auto& c : candidates) {
      if (c.player_id == id) return c;
    }
    return engine::AwardCandidate{};
  };
  EXPECT_EQ(find(22).position, engine::Position::SP);
  EXPECT_EQ(find(23).position, engine::Position::RP);
  EXPECT_TRUE(find(11).freshman);
  EXPECT_FALSE(find(21).freshman);
  EXPECT_EQ(find(12).season.fielding.size(), 1u);
  EXPECT_EQ(find(12).season.fielding[0].fld, 1.2);
  // Program 3 has moved to conference 1 since; its 2027 season was played in conference 2.
  db->exec("UPDATE programs SET conference_id = 1 WHERE id = 3");
  for (const auto& c : load_award_candidates(*db, 2027)) {
    if (c.program_id == 3) {
      EXPECT_EQ(c.conference_id, 2) << c.player_id;
    }
  }
  // A player listed at short who played more games at second is judged at second.
  db->exec("INSERT INTO player_fielding (player_id, year, program_id, position, g) VALUES "
           "(11, 2027, 1, '2B', 50)");
  for (const auto& c : load_award_candidates(*db, 2027)) {
    if (c.player_id == 11) {
      EXPECT_EQ(c.position, engine::Position::B2);
    }
  }
}

TEST_F(SeasonAwards, TheYearsAwardsAndFinalistsComeInTheirStoredOrder) {
  choose_season_awards(*db, 2027);
  const std::string kinds = rows("SELECT kind, IFNULL(conference_id, 0), team FROM awards ORDER BY rowid");
  // National single awards, the All-Americans, conference 1 then 2, then the position awards.
  EXPECT_EQ(kinds.substr(0, kinds.find("all_american")),
            "player_of_year,0,1;pitcher_of_year,0,1;freshman_of_year,0,1;");
  const std::string after_teams = kinds.substr(kinds.find("player_of_year,1,1"));
  EXPECT_EQ(after_teams.find("player_of_year,1,1;pitcher_of_year,1,1;freshman_of_year,1,1;all_conference,1,1"), 0u);
  EXPECT_LT(after_teams.find("all_conference,1,1"), after_teams.find("player_of_year,2,1"));
  EXPECT_LT(after_teams.find("player_of_year,2,1"), after_teams.find("gold_glove,0,1"));
  EXPECT_LT(after_teams.find("silver_slugger,0,1"), after_teams.find("gold_glove,1,1"));
  // The first baseman's 99 plate appearances keep him off every list but the gold gloves.
  EXPECT_EQ(rows("SELECT DISTINCT kind FROM awards WHERE player_id = 16"), "gold_glove;");

  // Rank 1 of each finalist list won the award of its scope.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM award_finalists f WHERE rank = 1 AND NOT EXISTS (SELECT 1 "
                 "FROM awards a WHERE a.year = f.year AND a.kind = f.kind AND a.player_id = "
                 "f.player_id AND a.conference_id IS f.conference_id)"),
            "0;");
  EXPECT_EQ(rows("SELECT kind, rank, player_id FROM award_finalists WHERE conference_id IS NULL "
                 "AND kind = 'pitcher_of_year' ORDER BY rowid"),
            "pitcher_of_year,1,21;pitcher_of_year,2,23;pitcher_of_year,3,22;");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM award_finalists WHERE conference_id IS NULL AND kind = 'player_of_year'"),
            "5;");

  const std::string first = awards() + finalists();
  choose_season_awards(*db, 2027);
  EXPECT_EQ(awards() + finalists(), first);
}

// The close hands the award step the fielding lines its WAR step read, valued against the
// year's league; the candidates and the rows chosen from them are those of a fresh read.
TEST_F(SeasonAwards, TheCloseStepsFieldingLinesChooseWhatAFreshReadChooses) {
  const auto same = [](const engine::AwardCandidate& a, const engine::AwardCandidate& b) {
    return a.player_id == b.player_id && a.program_id == b.program_id &&
           a.conference_id == b.conference_id && a.freshman == b.freshman && a.position == b.position &&
           a.season.fielding == b.season.fielding && a.season.batting == b.season.batting &&
           a.season.pitching == b.season.pitching && a.season.position == b.season.position;
  };
  const char* extra_lines[] = {
      "",
      // A second position for a shortstop and a line at another program for a pitcher.
      "INSERT INTO player_fielding (player_id, year, program_id, position, g, outs, fld, oaa) VALUES "
      "(11, 2027, 1, '2B', 50, 400, 2500, -1500), (22, 2027, 2, 'LF', 3, 30, 100, 100)",
  };
  for (const char* sql : extra_lines) {
    SCOPED_TRACE(sql);
    if (*sql != '\0') db->exec(sql);
    const FieldingLineMap fielding = league_totals_and_war(*db, 2027);
    const auto fresh = load_award_candidates(*db, 2027);
    const auto handed = load_award_candidates(*db, 2027, fielding);
    ASSERT_EQ(handed.size(), fresh.size());
    ASSERT_FALSE(fresh.empty());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      EXPECT_TRUE(same(handed[i], fresh[i])) << "candidate " << i << ", player " << fresh[i].player_id;
    }

    choose_season_awards(*db, 2027);
    const std::string chosen = awards() + finalists();
    db->exec("DELETE FROM awards; DELETE FROM award_finalists");
    choose_season_awards(*db, 2027, fielding);
    EXPECT_EQ(awards() + finalists(), chosen);
  }
}

TEST_F(SeasonAwards, AYearWithoutSeasonsClearsItsAwards) {
  db->exec("INSERT INTO awards (year, kind, team, player_id, program_id) VALUES (2031, 'player_of_year', 1, 11, 1)");
  db->exec("INSERT INTO award_finalists (year, kind, rank, player_id, program_id) VALUES (2031, 'player_of_year', 1, 11, 1)");
  choose_season_awards(*db, 2031);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM awards WHERE year = 2031") +
                rows("SELECT COUNT(*) FROM award_finalists WHERE year = 2031"),
            "0;0;");
}

TEST_F(SeasonAwards, TheBackfillAddsOnlyWhatAYearLacks) {
  choose_season_awards(*db, 2027);
  const std::string all = awards();
  const std::string chosen_finalists = finalists();

  // Awards without finalists: the finalists come back, the awards stay as they were.
  db->exec("DELETE FROM award_finalists");
  backfill_awards(*db);
  EXPECT_EQ(awards(), all);
  EXPECT_EQ(finalists(), chosen_finalists);

  // Awards without gloves and sluggers: they are added after the year's other rows.
  db->exec("DELETE FROM awards WHERE kind IN ('gold_glove', 'silver_slugger')");
  backfill_awards(*db);
  EXPECT_EQ(awards(), all);

  // A year without awards is chosen whole, in the conferences of its own seasons.
  db->exec("DELETE FROM awards");
  db->exec("DELETE FROM award_finalists");
  db->exec("UPDATE programs SET conference_id = 1 WHERE id = 3");
  backfill_awards(*db);
  EXPECT_EQ(awards(), all);
  EXPECT_EQ(finalists(), chosen_finalists);
}

}  // namespace
}  // namespace hm::app
