/*
 * Checks that building a world gives the same rows for the same seed, and that the universe handed
 * in reaches the save's tables as it stands. The database tests share one helper that makes a save
 * in memory, inserts its game row and then builds the world into it, so each test begins with a
 * finished world and reads it back with plain SQL. The last test uses no database: it calls the
 * engine's library assignment directly and holds the drawn indexes against the bands the engine
 * gives for each rank.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/universes/universe_json.hpp"
#include "app/world/build_world.hpp"
#include "engine/world/build_world.hpp"
#include "engine/world/library_ranking.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

// Every row of a table, in rowid order, as text.
std::string dump(SQLite::Database& db, const std::string& table) {
  // A table name can't be a bound parameter, so it is joined into the text. SQLite promises no row
  // order without ORDER BY, and two dumps are compared as whole strings.
  SQLite::Statement rows(db, "SELECT * FROM " + table + " ORDER BY rowid");
  std::string out;
  while (rows.executeStep()) {
    for (int i = 0; i < rows.getColumnCount(); ++i) out += rows.getColumn(i).getString() + "|";
    out += "\n";
  }
  return out;
}

std::unique_ptr<SQLite::Database> built(std::int64_t seed) {
  auto db = test::memory_save_at_version(43);
  // The game row goes in first and sets neither universe nor naming; the test of the stored
  // universe reads both from this row after the build.
  SQLite::Statement game(*db,
                         "INSERT INTO game (id, name, seed, created_at, year, phase) "
                         "VALUES (1, 'W', ?1, '2027-01-01 00:00:00', 2027, 'preseason')");
  game.bind(1, seed);
  game.exec();
  build_world(*db, deserialize_universe(test::small_universe_json()), seed, 2027);
  return db;
}

TEST(BuildWorld, TheSameSeedGivesTheSameWorldTableForTable) {
  auto a = built(-5124827281736369679LL);
  auto b = built(-5124827281736369679LL);
  auto c = built(42);
  for (const char* table : {"conferences", "programs", "coaches", "players", "game"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(dump(*a, table), dump(*b, table));
  }
  // Without a second seed, a build that ignored its seed would still pass the loop above.
  EXPECT_NE(dump(*a, "players"), dump(*c, "players"));
  EXPECT_NE(dump(*a, "coaches"), dump(*c, "coaches"));
}

TEST(BuildWorld, StoresTheUniverseAsGiven) {
  auto db = built(7);
  SQLite::Statement game(*db, "SELECT universe, naming FROM game");
  ASSERT_TRUE(game.executeStep());
  EXPECT_EQ(game.getColumn(0).getString(), "Small League");
  // The naming is compared as one string, so the order of the keys counts as well as their values.
  EXPECT_EQ(game.getColumn(1).getString(),
            R"({"playoff":"National Tournament","series":"Championship Series","series_short":"Championship Series",)"
            R"("series_trip":"Championship Series","finals":"National Finals","player_of_year":"Player of the Year",)"
            R"("pitcher_of_year":"Pitcher of the Year","freshman_of_year":"Freshman of the Year",)"
            R"("coach_of_year":"Coach of the Year","all_american":"All-National","all_conference":"All-Conference",)"
            R"("gold_glove":"Fielding Award","silver_slugger":"Hitting Award"})");
  SQLite::Statement p(*db, "SELECT p.school, c.abbrev, p.prestige, p.primary_color, p.secondary_color, p.lat "
                           "FROM programs p JOIN conferences c ON c.id = p.conference_id WHERE p.id = 2");
  ASSERT_TRUE(p.executeStep());
  EXPECT_EQ(p.getColumn(0).getString(), "School 2");
  EXPECT_EQ(p.getColumn(1).getString(), "WEST");
  EXPECT_EQ(p.getColumn(2).getInt(), 15);
  EXPECT_EQ(p.getColumn(3).getString(), "#112233");
  EXPECT_EQ(p.getColumn(4).getString(), "#445566");
  EXPECT_DOUBLE_EQ(p.getColumn(5).getDouble(), 41.0);
  // Head coaches come in without tenure; the save's backfill gives it.
  SQLite::Statement heads(*db, "SELECT COUNT(*) FROM coaches WHERE role = 'head' AND hired_year IS NULL");
  ASSERT_TRUE(heads.executeStep());
  // Counting the rows without a year, rather than looking for rows with one, also fails when the
  // build makes no head coaches at all.
  EXPECT_EQ(heads.getColumn(0).getInt(), 8);
}

TEST(LibraryAssignment, EachProgramDrawsFromTheBandOfItsPrestigeRank) {
  constexpr std::size_t kLibrary = 1860;
  const std::vector<std::uint8_t> rising = {10, 20, 30, 40, 50, 60, 70, 80};
  const auto assigned = engine::assign_library_rosters(rising, kLibrary, 99);
  for (std::size_t i = 0; i < rising.size(); ++i) {
    // Prestige rises with the index, so i is also the rank counted from the lowest: the program
    // with 10 draws from band 0, the one with 80 from band 7. Both ends of a band belong to it.
    const auto band = engine::library_index_range(i, rising.size(), kLibrary);
    EXPECT_GE(assigned[i], static_cast<std::size_t>(band.lo));
    EXPECT_LE(assigned[i], static_cast<std::size_t>(band.hi));
  }

  // One prestige for all: the programs still cover every band once, in a seeded order.
  const std::vector<std::uint8_t> flat(8, 50);
  // Turns each drawn index back into its band by walking up until a band's upper end is no longer
  // below the index. This relies on the upper ends rising with the rank.
  auto band_order = [&](std::uint64_t seed) {
    std::vector<std::size_t> bands;
    for (std::size_t index : engine::assign_library_rosters(flat, kLibrary, seed)) {
      std::size_t band = 0;
      while (static_cast<std::size_t>(engine::library_index_range(band, 8, kLibrary).hi) < index) ++band;
      bands.push_back(band);
    }
    return bands;
  };
  const auto first = band_order(1);
  // Eight programs with eight different bands means that no band is used twice or left out.
  EXPECT_EQ(std::set<std::size_t>(first.begin(), first.end()).size(), 8u);
  EXPECT_NE(first, band_order(2));
  EXPECT_EQ(first, band_order(1));
}

}  // namespace
}  // namespace hm::app
