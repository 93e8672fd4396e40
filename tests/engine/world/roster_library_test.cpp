/*
 * Checks how load_roster_library decodes a byte string into rosters sorted by strength, and what
 * it refuses. put_u16, put_u32 and small_library write the same layout by hand, so a test can
 * build a valid file and then spoil a single byte of it. The shipped data is read through
 * roster_library instead. Bad input has to throw, and the text passed to expect_panic tells which
 * check stopped it.
 */
#include "engine/world/roster_library.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/data/embedded.hpp"
#include "tests/engine/world/expect_panic.hpp"

namespace hm::engine {
namespace {

using testing_support::expect_panic;

// Low byte first, whatever the byte order of the machine: 500 is 0x01F4 and goes out as F4 01.
void put_u16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// The low half goes first as well, so a count of 2 is written 02 00 00 00.
void put_u32(std::string& out, std::uint32_t v) {
  put_u16(out, static_cast<std::uint16_t>(v & 0xffff));
  put_u16(out, static_cast<std::uint16_t>(v >> 16));
}

// A library of rosters whose players are all `position` with every rating
// `rating`; the first player's years are `years`.
std::string small_library(const std::vector<std::uint8_t>& strengths, std::uint8_t position = 9,
                          std::uint16_t rating = 500, std::uint8_t years = 3) {
  // Four bytes of magic and four of count make a header of 8 bytes, the offset that the tests
  // below start from.
  std::string out = "QLR1";
  put_u32(out, static_cast<std::uint32_t>(strengths.size()));
  for (std::uint8_t strength : strengths) {
    out.push_back(static_cast<char>(strength));
    for (std::size_t p = 0; p < kLibraryRosterSize; ++p) {
      out.push_back(static_cast<char>(p == 0 ? years : 1));
      out.push_back(static_cast<char>(position));
      // Cycles through the 12 potentials: player 1 has potential 1, and player 12 is back at 0.
      out.push_back(static_cast<char>(p % 12));
      // Positions 9 and 10 are pitchers with five ratings, the others hitters with eight, so a
      // player takes 13 or 19 bytes.
      for (int r = 0; r < (position >= 9 ? 5 : 8); ++r) put_u16(out, rating);
    }
  }
  return out;
}

TEST(RosterLibrary, ShippedLibraryDecodesWholeAndSorted) {
  const std::string_view bytes = embedded_data("initial_rosters.qlr");
  EXPECT_EQ(bytes.size(), 1024892U);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[8]), 39);  // the first roster in the file

  const RosterLibrary& library = roster_library();
  ASSERT_EQ(library.size(), 1860U);
  // The file opens with a roster of strength 39 while the loaded library starts at 12, so this
  // order comes from sorting.
  EXPECT_EQ(library.front().strength, 12);
  EXPECT_EQ(library.back().strength, 94);
  std::size_t players = 0;
  for (std::size_t r = 0; r < library.size(); ++r) {
    const LibraryRoster& roster = library[r];
    if (r > 0) {
      ASSERT_LE(library[r - 1].strength, roster.strength);
    }
    ASSERT_EQ(roster.players.size(), 34U);
    players += roster.players.size();
    std::array<int, 4> by_years{};
    for (std::size_t p = 0; p < roster.players.size(); ++p) {
      const LibraryPlayer& player = roster.players[p];
      ++by_years[player.years];
      if (p > 0) {
        ASSERT_GE(roster.players[p - 1].years, player.years);  // oldest first
      }
      ASSERT_EQ(player.ratings.size(), index_of(player.position) >= 9 ? 5U : 8U);
    }
    // Nine players each with 0 and 1 years, eight each with 2 and 3: 34 in all.
    ASSERT_EQ(by_years, (std::array<int, 4>{9, 9, 8, 8}));
  }
  EXPECT_EQ(players, 63240U);
  // The same address on a second call shows that the library is decoded once and then shared.
  EXPECT_EQ(&roster_library(), &library);
}

// Stronger rosters hold stronger players.
TEST(RosterLibrary, RatingsRiseWithStrength) {
  const RosterLibrary& library = roster_library();
  // Averages rating 1 over the rosters in [from, to). The library is sorted by strength, so ranges
  // of indexes pick out weak, middle and strong rosters.
  auto mean_rating = [&](std::size_t from, std::size_t to) {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t r = from; r < to; ++r) {
      for (const LibraryPlayer& p : library[r].players) {
        sum += p.ratings[1];  // power for hitters, fastball for pitchers
        ++n;
      }
    }
    return sum / n;
  };
  const double weak = mean_rating(0, 200);
  const double middle = mean_rating(830, 1030);
  const double strong = mean_rating(1660, 1860);
  // Ratings are in tenths, so each step has to be worth more than 3 points.
  EXPECT_LT(weak + 30, middle);
  EXPECT_LT(middle + 30, strong);
}

TEST(RosterLibrary, EqualStrengthsKeepTheirFileOrder) {
  // Told apart by their first player's years.
  std::string bytes = "QLR1";
  put_u32(bytes, 4);
  const std::array<std::pair<std::uint8_t, std::uint8_t>, 4> rosters = {{{50, 0}, {20, 1}, {50, 2}, {20, 3}}};
  for (const auto& [strength, years] : rosters) {
    // Builds a whole file with one roster, then cuts off its 8 header bytes to leave a bare roster
    // that fits under the count of 4 written above.
    const std::string one = small_library({strength}, 10, 400, years);
    bytes += one.substr(8);
  }
  const RosterLibrary library = load_roster_library(bytes);
  ASSERT_EQ(library.size(), 4U);
  // A stable order keeps years 0 before 2 at strength 50, and 1 before 3 at strength 20.
  const std::array<std::pair<int, int>, 4> expected = {{{20, 1}, {20, 3}, {50, 0}, {50, 2}}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(library[i].strength, expected[i].first);
    EXPECT_EQ(library[i].players[0].years, expected[i].second);
  }
  EXPECT_EQ(library[0].players[1].potential, Grade::A);
  EXPECT_EQ(library[0].players[0].ratings.size(), 5U);
}

TEST(RosterLibrary, MalformedFilesStop) {
  const std::string good = small_library({40, 60}, 3);
  ASSERT_EQ(load_roster_library(good).size(), 2U);

  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  std::string longer = good + '\0';
  std::string shorter = good.substr(0, good.size() - 1);
  std::string bad_position = good;
  // Past the header (8), the strength (1) and the years (1) lies the first player's position.
  // Valid values end at 10, so 11 is the first one refused.
  bad_position[8 + 1 + 1] = 11;
  std::string bad_potential = good;
  // One byte further on is the potential, where 11 is the last valid value.
  bad_potential[8 + 1 + 2] = 12;
  std::string bad_magic = good;
  bad_magic[3] = '2';
  // In the count case, the low byte of the count becomes 2 while a single roster follows, so the
  // length no longer fits.
  const Case cases[] = {
      {"rating 199", small_library({40}, 3, 199), "initial rating bounds"},
      {"rating 801", small_library({40}, 10, 801), "initial rating bounds"},
      {"years 4", small_library({40}, 3, 500, 4), "assertion failed: years < 4"},
      {"one byte too many", longer, "initial roster length"},
      {"one byte too few", shorter, "initial roster length"},
      {"header only", "QLR1", "initial roster length"},
      {"count above the rosters", small_library({40}).replace(4, 1, 1, '\2'), "initial roster length"},
      {"no rosters", small_library({}), "initial roster library is empty"},
      {"position 11", bad_position, "initial roster position"},
      {"potential 12", bad_potential, "initial roster potential"},
      {"magic", bad_magic, "initial roster magic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_panic([&] { load_roster_library(c.bytes); }, c.message);
  }
  // The bounds themselves are ratings.
  EXPECT_EQ(load_roster_library(small_library({1}, 0, 200)).front().players[0].ratings[7], 200);
  EXPECT_EQ(load_roster_library(small_library({1}, 0, 800)).front().players[0].ratings[0], 800);
}

}  // namespace
}  // namespace hm::engine
