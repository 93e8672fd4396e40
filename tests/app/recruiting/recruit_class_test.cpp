/*
 * A recruiting class is generated from the league's open roster spots, and its size, star split,
 * ranks and repeatability are checked in the stored players. The class comes either from the
 * advance command or from open_recruiting, which calls generate_recruit_class directly.
 * store_class_ranks then ranks the stored rows again and must agree with what generation wrote.
 * The queries mostly pick out the class by its stars, which the returning players don't have.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/recruiting/recruit_class_step.hpp"
#include "app/recruiting/store_class_ranks.hpp"
#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

using test::RecruitingFixture;

// Adds nothing to the fixture; each test opens recruiting itself, so it can change the league
// first.
struct RecruitClass : RecruitingFixture {};

TEST_F(RecruitClass, AdvancingIntoRecruitingGeneratesAStarredRankedClass) {
  // Stops one phase short of recruiting, so the class comes from the real phase change and not
  // from the fixture's shortcut.
  db->exec("UPDATE game SET phase = 'roster_attrition', user_program_id = 1");
  ok("advance");
  EXPECT_EQ(scalar("SELECT recruiting_week FROM game"), 1);
  EXPECT_EQ(scalar("SELECT signing_wave FROM game"), 0);
  // Six programs four short of 34: 24 open spots, a class of 30.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE status = 'recruit' AND hs_class = 2027 "
                   "AND program_id IS NULL AND stars IS NOT NULL"),
            30);
  // 3% = 1 five-star, to 12% = 4, to 35% = 11 (10.5 rounds up), to 70% = 21.
  const std::int64_t split[] = {9, 10, 7, 3, 1};
  // The counts above are totals from the top down, so each star takes the difference: 1, 4 - 1 =
  // 3, 11 - 4 = 7, 21 - 11 = 10, and the last 30 - 21 = 9 get one star. The array starts at one
  // star.
  for (int stars = 1; stars <= 5; ++stars) {
    SCOPED_TRACE(stars);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE stars = " + std::to_string(stars)), split[stars - 1]);
  }
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT national_rank) FROM players WHERE stars IS NOT NULL"), 30);
  // The lowest and highest rank are joined as text, so 1 and 30 read as 130. With 30 distinct
  // ranks, that leaves no gap.
  EXPECT_EQ(scalar("SELECT MIN(national_rank) || MAX(national_rank) FROM players WHERE stars IS NOT NULL"), 130);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE stars IS NOT NULL AND recruit_position = position"), 30);
  // A better star count always ranks ahead.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players a JOIN players b ON a.stars > b.stars "
                   "WHERE a.national_rank > b.national_rank"),
            0);
  // Position ranks run 1..n within each position.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT position, MAX(position_rank) m, COUNT(*) n FROM players "
                   "WHERE stars IS NOT NULL GROUP BY position) WHERE m <> n"),
            0);
}

TEST_F(RecruitClass, TheSameSeedGivesTheSameClass) {
  open_recruiting();
  auto class_of = [](SQLite::Database& d) {
    SQLite::Statement st(d,
                         "SELECT first_name || last_name || position || stars || national_rank || contact || stamina "
                         "FROM players WHERE stars IS NOT NULL ORDER BY id");
    std::vector<std::string> rows;
    while (st.executeStep()) rows.push_back(st.getColumn(0).getString());
    return rows;
  };
  // This save has the same league but no coaches and no user program, so equal classes also show
  // that neither affects generation.
  auto other = test::memory_save_at_version(43);
  test::build_league(*other, shape);
  generate_recruit_class(*other, shape.seed, kYear);
  EXPECT_EQ(class_of(*db), class_of(*other));
  // Two empty lists would be equal as well, so the size is checked too.
  EXPECT_EQ(class_of(*db).size(), 30u);
}

TEST_F(RecruitClass, NoOpenSpotsGiveAnEmptyClassButStillOpenWeekOne) {
  // With 30 players against a limit of 20, each program is ten over, which must count as no open
  // spots.
  db->exec("UPDATE programs SET roster_limit = 20");
  open_recruiting();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE stars IS NOT NULL"), 0);
  EXPECT_EQ(scalar("SELECT recruiting_week FROM game"), 1);
}

// The class is ranked before its rows are written, under the ids SQLite gives rows in turn;
// ranking the stored rows afterwards must give every recruit the same ranks. Near the top
// of the id range, where SQLite picks ids itself, the class is ranked once stored.
TEST_F(RecruitClass, RanksStoredWithTheRowsAreThoseOfTheStoredClass) {
  const auto ranks = [&] {
    // The colons keep neighbouring numbers apart; without them ranks 1 and 23 would read the same
    // as 12 and 3.
    SQLite::Statement st(*db,
                         "SELECT id || ':' || national_rank || ':' || position_rank || ':' || recruit_position "
                         "FROM players WHERE stars IS NOT NULL ORDER BY id");
    std::vector<std::string> rows;
    while (st.executeStep()) rows.push_back(st.getColumn(0).getString());
    return rows;
  };
  for (const bool near_top : {false, true}) {
    SCOPED_TRACE(near_top);
    // Each pass needs a fresh save, or the second would find the first one's class already there.
    // The lambda reads db when called, so it follows the new save.
    SetUp();
    if (near_top) {
      // This id is 10 below the largest 64-bit integer, so a class of 30 can't take the ids that
      // follow it. He has departed and has no stars, so he takes no roster spot and stays out of
      // the ranks.
      db->exec("INSERT INTO players (id, status, first_name, last_name, position, bats, throws, hs_class, hometown, "
               "home_state, home_lat, home_lon) VALUES (9223372036854775797, 'departed', 'Old', 'Top', 'C', 'R', "
               "'R', 2020, 'Waco', 'TX', 31.5, -97.1)");
    }
    const std::int64_t largest = scalar("SELECT MAX(id) FROM players");
    open_recruiting();
    const std::vector<std::string> stored = ranks();
    ASSERT_EQ(stored.size(), 30u);
    // Ids run on in turn only in the ordinary pass; near the top, largest + 30 would also
    // overflow.
    if (!near_top) {
      EXPECT_EQ(scalar("SELECT MIN(id) FROM players WHERE stars IS NOT NULL"), largest + 1);
      EXPECT_EQ(scalar("SELECT MAX(id) FROM players WHERE stars IS NOT NULL"), largest + 30);
    }
    store_class_ranks(*db, shape.seed, kYear);
    EXPECT_EQ(ranks(), stored);
  }
}

TEST_F(RecruitClass, StoringRanksAgainRewritesThemFromTheCurrentData) {
  open_recruiting();
  // With the ranks cleared first, the 30 counted below can only come from the second call.
  db->exec("UPDATE players SET national_rank = NULL, position_rank = NULL, recruit_position = NULL");
  store_class_ranks(*db, shape.seed, kYear);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE national_rank IS NOT NULL"), 30);
  // A class member whose position no longer parses is a damaged save.
  db->exec("UPDATE players SET position = 'XX' WHERE id = (SELECT MIN(id) FROM players WHERE stars IS NOT NULL)");
  try {
    store_class_ranks(*db, shape.seed, kYear);
    // Without this, a call that accepted the bad position would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: unknown position: XX");
  }
}

}  // namespace
}  // namespace hm::app
