#include "engine/world/world_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/rng.hpp"
#include "tests/engine/world/expect_panic.hpp"

namespace hm::engine {
namespace {

using testing_support::expect_panic;

constexpr const char* kHeader = "city,state,lat,lon,weight,geoid,population\r\n";

TEST(WorldData, ShippedTablesLoadWithTheirRowCounts) {
  const WorldData world = load_world_data();
  EXPECT_EQ(world.cities.size(), 20914U);
  EXPECT_EQ(world.first_names.names.size(), 1907U);
  EXPECT_EQ(world.coach_first_names.names.size(), 1195U);
  EXPECT_EQ(world.last_names.names.size(), 6000U);

  const City& first = world.cities.front();
  EXPECT_EQ(first.city, "Bay Minette");
  EXPECT_EQ(first.state, "AL");
  EXPECT_EQ(first.geoid, "0100001");
  EXPECT_EQ(first.lat, 30.88296);
  EXPECT_EQ(first.population, 9118U);
  EXPECT_EQ(world.first_names.names.front(), "Jacob");
  EXPECT_EQ(world.coach_first_names.names.front(), "Michael");
  EXPECT_EQ(world.last_names.names.front(), "Smith");
  EXPECT_EQ(world.last_names.weights.cumulative.front(), 2376206.0);

  // Texts are clean: no CR or blanks left at the ends of the last fields.
  for (const City& c : world.cities) {
    ASSERT_EQ(c.geoid.size(), 7U) << c.city;
    ASSERT_EQ(c.state.size(), 2U) << c.city;
  }
  EXPECT_EQ(world.last_names.names.back().find('\r'), std::string_view::npos);
}

// Birth records carry words in place of a name; a roster once held two "Baby Miller"s.
TEST(WorldData, FirstNameTablesHoldNoPlaceholders) {
  const WorldData world = load_world_data();
  for (const NameTable* table : {&world.first_names, &world.coach_first_names}) {
    for (const char* word : {"Baby", "Infant", "Unknown", "Unnamed", "Notnamed", "Newborn"}) {
      EXPECT_EQ(std::count(table->names.begin(), table->names.end(), word), 0) << word;
    }
  }
}

// The census lists write "Mcdonald" and "Obrien"; the table carries the usual spellings.
// Respelling touched letters only: with case and apostrophes folded away, every name, its
// place and its count are those of the table the census lists gave, so a seed draws the
// same entries as before.
TEST(WorldData, SurnamesHaveTheirUsualSpellingsWithTheListsCountsAndOrder) {
  const NameTable& table = load_world_data().last_names;
  ASSERT_EQ(table.names.size(), 6000U);
  std::size_t mc = 0;
  for (std::string_view name : table.names) {
    if (name.size() < 3 || name.substr(0, 2) != "Mc") continue;
    ++mc;
    EXPECT_TRUE(name[2] >= 'A' && name[2] <= 'Z') << name;
  }
  EXPECT_EQ(mc, 163U);
  const auto count = [&](std::string_view name) {
    return std::count(table.names.begin(), table.names.end(), name);
  };
  // Respelt; and left alone, because they are no Mc or O' names or are spelt both ways.
  for (const char* name : {"McDonald", "O'Brien", "O'Connor", "O'Neill", "O'Reilly", "MacDonald",
                           "Macias", "Odom", "Oden", "Macmillan", "Mackenzie"}) {
    EXPECT_EQ(count(name), 1) << name;
  }
  for (const char* name : {"Mcdonald", "Obrien", "Oconnor", "Oneill", "Macdonald"}) {
    EXPECT_EQ(count(name), 0) << name;
  }

  // FNV-1a over "folded name,running total\n" per row, worked out from the table as the
  // lists spelt it.
  std::uint64_t digest = 0xcbf29ce484222325ULL;
  const auto add = [&](char c) {
    digest ^= static_cast<unsigned char>(c);
    digest *= 0x100000001b3ULL;
  };
  for (std::size_t i = 0; i < table.names.size(); ++i) {
    for (char c : table.names[i]) {
      if (c != '\'') add(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    add(',');
    for (char c : std::to_string(static_cast<std::uint64_t>(table.weights.cumulative[i]))) add(c);
    add('\n');
  }
  EXPECT_EQ(digest, 0xe51e19497fe530e6ULL);
  EXPECT_EQ(table.weights.cumulative.back(), 171678888.0);
}

TEST(WorldData, CityRowsParseWithTheirFieldsAndSkipBlankLines) {
  const std::string text = std::string(kHeader) +
                           "Cañon City,CO,38.44,-105.24,0.164,0800001,+16400\r\n"
                           "   \r\n"
                           "\r\n"
                           "Abanda,AL,33.0916268,-85.5270288,0.000680316117,0100100,133  \n";
  const std::vector<City> cities = parse_city_table(text);
  ASSERT_EQ(cities.size(), 2U);
  EXPECT_EQ(cities[0].city, "Cañon City");
  EXPECT_EQ(cities[0].population, 16400U);
  EXPECT_EQ(cities[1].geoid, "0100100");
  EXPECT_EQ(cities[1].lon, -85.5270288);
  EXPECT_EQ(cities[1].weight, 0.000680316117);
  EXPECT_EQ(cities[1].population, 133U);
}

TEST(WorldData, MalformedRowsStopWithTheirMessages) {
  struct Case {
    const char* row;
    const char* message;
  };
  const Case city_cases[] = {
      {"A,AL,1,2,3,0100001", "bad data row: A,AL,1,2,3,0100001"},
      {"A,AL,1,2,3,0100001,5,x", "bad data row: A,AL,1,2,3,0100001,5,x"},
      {"A,AL,north,2,3,0100001,5", "bad number in data: north"},
      {"A,AL,1,2,3kg,0100001,5", "bad number in data: 3kg"},
      {"A,AL,1,2,3,0100001,-5", "bad city population"},
      {"A,AL,1,2,3,0100001,4294967296", "bad city population"},
      {"A,AL,1,2,3,0100001,", "bad city population"},
  };
  for (const auto& c : city_cases) {
    SCOPED_TRACE(c.row);
    expect_panic([&] { parse_city_table(std::string(kHeader) + c.row + "\r\n"); }, c.message);
  }
  // The largest u32 is still a population.
  EXPECT_EQ(parse_city_table(std::string(kHeader) + "A,AL,1,2,3,0100001,4294967295")[0].population,
            4294967295U);

  const Case name_cases[] = {
      {"Jones,5\r\nSmith 2442977\r\n", "bad name row"},
      {"Jones,5\r\nSmith,many\r\n", "bad name count"},
      {"Jones,5\r\nSmith,-3\r\n", "invalid hometown weight"},
      {"Jones,5\r\nSmith,inf\r\n", "invalid hometown weight"},
      {"Jones,0\r\nSmith,0\r\n", "no hometown weight to draw from"},
      {"   \r\n\r\n", "no hometown weight to draw from"},
      {"Jones,1e308\r\nSmith,1e308\r\n", "no hometown weight to draw from"},
  };
  for (const auto& c : name_cases) {
    SCOPED_TRACE(c.row);
    expect_panic([&] { parse_name_table(c.row); }, c.message);
  }
}

TEST(WorldData, ZeroWeightsAreNeverDrawn) {
  const NameTable table = parse_name_table("Zero,0\r\nAda,3\r\nBo,1\r\nNone,0\r\nNada,0\r\n");
  EXPECT_EQ(table.weights.last_positive, 2U);
  EXPECT_EQ(table.weights.cumulative, (std::vector<double>{0, 3, 4, 4, 4}));
  Rng rng(11);
  int ada = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::string_view name = draw_cumulative(table, rng);
    ASSERT_TRUE(name == "Ada" || name == "Bo") << name;
    ada += name == "Ada" ? 1 : 0;
  }
  EXPECT_NEAR(ada / 2000.0, 0.75, 0.04);
}

TEST(WorldData, DrawAtTheTopOfTheRangeLandsOnTheLastPositiveEntry) {
  const NameTable table = parse_name_table("Ada,1\nBo,1\nNone,0\n");
  Rng rng(0);
  rng.state = 0x07fffe0000000000ULL;  // the next uniform is 1 - 2^-24
  EXPECT_EQ(draw_cumulative(table, rng), "Bo");
}

}  // namespace
}  // namespace hm::engine
