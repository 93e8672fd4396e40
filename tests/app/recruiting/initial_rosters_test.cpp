#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/recruiting/seed_initial_rosters.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

std::int64_t scalar(SQLite::Database& db, const std::string& sql) {
  SQLite::Statement st(db, sql);
  EXPECT_TRUE(st.executeStep()) << sql;
  return st.getColumn(0).getInt64();
}

// Six full rosters whose every fourth player is a library freshman, with staffs.
std::unique_ptr<SQLite::Database> world() {
  auto db = test::memory_save_at_version(43);
  test::LeagueShape shape;
  shape.conference_sizes = {3, 3};
  shape.seed = 21;
  test::build_league(*db, shape);
  db->exec("UPDATE players SET hs_class = 2026 WHERE id % 4 = 0");
  db->exec("INSERT INTO coaches (program_id, first_name, last_name, role, recruiting) "
           "SELECT id, 'Head', 'Coach', 'head', 60 FROM programs");
  return db;
}

std::vector<std::string> freshmen(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT id || first_name || last_name || position || program_id || COALESCE(stars, 0) "
                           "FROM players WHERE hs_class = 2026 ORDER BY id");
  std::vector<std::string> out;
  while (st.executeStep()) out.push_back(st.getColumn(0).getString());
  return out;
}

TEST(InitialRosters, TheFreshmenComeOutOfAPastRecruitingCycle) {
  auto db = world();
  const std::int64_t library = scalar(*db, "SELECT COUNT(*) FROM players WHERE hs_class = 2026");
  ASSERT_GT(library, 0);
  seed_initial_rosters(*db, 21, 2027);

  // Recruited freshmen with their class ranks, the rest of each roster filled by walk-ons.
  EXPECT_GT(scalar(*db, "SELECT COUNT(*) FROM players WHERE hs_class = 2026 AND stars IS NOT NULL AND "
                        "national_rank IS NOT NULL"),
            0);
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM players WHERE hs_class = 2026 AND status <> 'rostered'"), 0);
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM players x WHERE "
                        "x.program_id = p.id AND x.status = 'rostered') <> 34"),
            0);
  // The older classes stay as they were; nothing of the copy's recruiting comes along.
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM players WHERE hs_class = 2025"), 6 * 34 - library);
  EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM commitments") + scalar(*db, "SELECT COUNT(*) FROM recruit_pitches"), 0);
  EXPECT_EQ(scalar(*db, "SELECT year FROM game"), 2027);
  EXPECT_EQ(scalar(*db, "SELECT phase = 'preseason' AND recruiting_week = 0 FROM game"), 1);

  // The same seed and world give the same freshmen.
  auto again = world();
  seed_initial_rosters(*again, 21, 2027);
  EXPECT_EQ(freshmen(*db), freshmen(*again));
}

}  // namespace
}  // namespace hm::app
