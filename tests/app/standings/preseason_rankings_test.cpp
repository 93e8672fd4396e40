/*
 * Checks the preseason poll from a team's strengths down to the stored row: rounding to tenths,
 * ranking, and freezing into preseason_rankings. The fixture builds a league in memory,
 * freeze_preseason_rankings writes the poll, and load_poll_rows or a plain count reads it back.
 * Stored ratings are whole tenths, so 52.3 is held as 523. Tests change players, prestige or the
 * phase by SQL before the freeze, because a poll once written stays as it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/standings/preseason_rankings.hpp"
#include "app/standings/team_strengths.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

using test::count;

TEST(ToTenths, RoundsHalvesAwayFromZeroAndClampsTheEnds) {
  struct Case {
    double value;
    std::int64_t tenths;
  };
  // In tenths 52.25 is 522.5 and rounds to 523, and -0.05 is -0.5 and rounds to -1. NaN has no
  // integer value and gives 0, while values beyond the 64-bit range stop at its limits.
  const Case cases[] = {{52.25, 523},
                        {52.24, 522},
                        {-0.05, -1},
                        {-0.04, 0},
                        {std::nan(""), 0},
                        {1e300, std::numeric_limits<std::int64_t>::max()},
                        {-std::numeric_limits<double>::infinity(),
                         std::numeric_limits<std::int64_t>::min()}};
  for (const Case& c : cases) EXPECT_EQ(to_tenths(c.value), c.tenths) << c.value;
}

// Eight programs in two conferences with full rosters, in the 2027 preseason.
class PreseasonPoll : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = test::memory_save_at_version(43);
    test::build_league(*db_, shape_);
  }
  std::vector<std::int64_t> poll_order(std::int64_t year = 2027) {
    std::vector<std::int64_t> ids;
    for (const PollRow& r : load_poll_rows(*db_, year)) ids.push_back(r.program_id);
    return ids;
  }
  std::unique_ptr<SQLite::Database> db_;
  test::LeagueShape shape_;
};

TEST_F(PreseasonPoll, FrozenOnceInThePreseasonFromTheStaffsStrengths) {
  db_->exec("UPDATE game SET phase = 'regular_season'");
  freeze_preseason_rankings(*db_);
  EXPECT_EQ(count(*db_, "SELECT COUNT(*) FROM preseason_rankings"), 0);

  db_->exec("UPDATE game SET phase = 'preseason'");
  freeze_preseason_rankings(*db_);
  const std::vector<PollRow> rows = load_poll_rows(*db_, 2027);
  ASSERT_EQ(rows.size(), 8u);
  const auto strengths = team_strengths(*db_, std::nullopt);
  // Infinity lets the first row pass the descending check whatever its score.
  double last_score = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PollRow& r = rows[i];
    SCOPED_TRACE(r.program_id);
    EXPECT_EQ(r.rank, i + 1);
    const engine::TeamStrength& s = strengths.at(r.program_id);
    EXPECT_EQ(r.power, static_cast<double>(to_tenths(engine::team_rating(s))) / 10.0);
    EXPECT_EQ(r.units.rotation, static_cast<double>(to_tenths(s.rotation)) / 10.0);
    // The order follows the unrounded rating plus 0.04 for each point of prestige above 50, so
    // prestige 75 adds 1.0 and 25 takes off 1.0; power leaves this out.
    const double score = engine::team_rating(s) + (r.prestige - 50) * 0.04;
    EXPECT_LE(score, last_score);
    last_score = score;
    EXPECT_EQ(r.last, std::nullopt);
    EXPECT_EQ(r.conference, r.program_id <= 4 ? "C1" : "C2");
  }

  // Later changes to rosters never reach a frozen poll.
  const std::vector<std::int64_t> order = poll_order();
  db_->exec("UPDATE players SET contact = 800, power = 800 WHERE program_id = 8");
  freeze_preseason_rankings(*db_);
  EXPECT_EQ(poll_order(), order);
  EXPECT_EQ(count(*db_, "SELECT COUNT(*) FROM preseason_rankings"), 8);
}

TEST_F(PreseasonPoll, PrestigePullsTheOrderButNotThePowerAndTiesGoToTheLowerId) {
  // One pitcher each: every program rates 20 in every unit.
  db_->exec(
      "UPDATE players SET status = 'departed' WHERE id NOT IN "
      "(SELECT MIN(id) FROM players WHERE position = 'SP' GROUP BY program_id)");
  db_->exec(
      "UPDATE programs SET prestige = CASE id WHEN 3 THEN 75 WHEN 5 THEN 25 WHEN 7 THEN 51 "
      "ELSE 50 END");
  // With no players left, program 8 gets no poll row, so seven remain. Scores are 21.0 for 3,
  // 20.04 for 7, 20.0 for 1, 2, 4 and 6, and 19.0 for 5.
  db_->exec("UPDATE players SET status = 'departed' WHERE program_id = 8");
  freeze_preseason_rankings(*db_);
  EXPECT_EQ(poll_order(), (std::vector<std::int64_t>{3, 7, 1, 2, 4, 6, 5}));
  EXPECT_EQ(count(*db_, "SELECT COUNT(*) FROM preseason_rankings WHERE power = 200 AND lineup = 200"), 7);
}

TEST_F(PreseasonPoll, AFailureHalfwayLeavesNoPartialPoll) {
  // RAISE(ABORT) undoes only the statement that fired it, so rows from earlier inserts would stay
  // behind unless the whole freeze succeeds or fails as one.
  db_->exec(
      "CREATE TEMP TRIGGER fail_third BEFORE INSERT ON preseason_rankings WHEN NEW.rank = 3 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_THROW(freeze_preseason_rankings(*db_), SQLite::Exception);
  EXPECT_EQ(count(*db_, "SELECT COUNT(*) FROM preseason_rankings"), 0);
  db_->exec("DROP TRIGGER fail_third");
  freeze_preseason_rankings(*db_);
  EXPECT_EQ(count(*db_, "SELECT COUNT(*) FROM preseason_rankings"), 8);
}

}  // namespace
}  // namespace hm::app
