/*
 * Covers how a program gets its people: initial rosters from the library, coaching staffs, filling
 * open places by position, and matching ranked programs to library rosters. The tests that draw
 * copy the generator before the call, move the copy on with advance and compare the two states,
 * which pins how many steps a function takes. That number matters because whatever uses the same
 * generator next depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rng.hpp"
#include "engine/world/coaching_staff.hpp"
#include "engine/world/initial_roster.hpp"
#include "engine/world/library_ranking.hpp"
#include "engine/world/roster_fill.hpp"
#include "engine/world/roster_library.hpp"
#include "tests/engine/world/expect_panic.hpp"

namespace hm::engine {
namespace {

using testing_support::expect_panic;

// Loaded on first use, then shared by the tests.
const WorldData& world() {
  static const WorldData data = load_world_data();
  return data;
}

void advance(Rng& rng, int steps) {
  for (int i = 0; i < steps; ++i) rng.next_u32();
}

TEST(InitialRoster, KeepsTheLibraryPlayersAndDrawsSixStepsEach) {
  const std::size_t index = 900;
  Rng rng(seed_hash(42, 1));
  Rng stepped = rng;
  const std::vector<Player> players = build_initial_roster(world(), index, 41.66, -91.53, 2027, rng);
  // 34 players at six steps each, 204 in all; ratings, position and potential are copied from the
  // library rather than drawn.
  advance(stepped, 34 * 6);
  EXPECT_EQ(rng.state, stepped.state);

  const LibraryRoster& source = roster_library()[index];
  ASSERT_EQ(players.size(), 34U);
  for (std::size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(players[i].ratings, source.players[i].ratings);
    EXPECT_EQ(players[i].position, source.players[i].position);
    EXPECT_EQ(players[i].potential, source.players[i].potential);
    // A player with 3 years belongs to the class of 2027 - 3 - 1 = 2023, one with 0 years to that
    // of 2026.
    EXPECT_EQ(players[i].hs_class, 2027 - source.players[i].years - 1);
    EXPECT_FALSE(players[i].first_name.empty());
  }
  // Oldest first: seniors of the class of 2023 down to freshmen of 2026.
  EXPECT_EQ(players.front().hs_class, 2023);
  EXPECT_EQ(players.back().hs_class, 2026);

  // The size itself is the first index past the end.
  expect_panic([] {
    Rng r(1);
    build_initial_roster(world(), roster_library().size(), 0, 0, 2027, r);
  }, "roster library index out of range");
}

TEST(CoachingStaff, HeadCoachFirstRatedAroundPrestige) {
  struct Case {
    std::uint8_t prestige;
    double base;
  };
  // The expected mean is 35 + 0.3 * prestige, for example 35 + 0.3 * 99 = 64.7.
  const Case cases[] = {{0, 35.0}, {50, 50.0}, {99, 64.7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.prestige));
    Rng rng(77);
    double sum = 0.0;
    constexpr int kStaffs = 150;
    for (int s = 0; s < kStaffs; ++s) {
      Rng stepped = rng;
      const auto staff = generate_coaching_staff(world(), c.prestige, rng);
      // A staff costs 152 steps whatever the prestige.
      advance(stepped, 152);
      ASSERT_EQ(rng.state, stepped.state);
      for (std::size_t i = 0; i < staff.size(); ++i) {
        const Coach& coach = staff[i];
        EXPECT_EQ(coach.role, i == 0 ? CoachRole::head : CoachRole::assistant);
        for (int rating : {coach.recruiting, coach.scouting, coach.development}) {
          ASSERT_GE(rating, 1);
          ASSERT_LE(rating, 99);
          sum += rating;
        }
      }
    }
    // Twelve ratings per staff, three for each of four coaches, give 1800 values to average.
    EXPECT_NEAR(sum / (kStaffs * 12), c.base, 1.0);
  }
  EXPECT_EQ(coach_role_text(CoachRole::head), "head");
  EXPECT_EQ(coach_role_text(CoachRole::assistant), "assistant");
}

// Puts a space after each code, the last included, so the expected strings end in one too.
std::string codes(const std::vector<Position>& positions) {
  std::string out;
  for (Position p : positions) out += std::string(position_code(p)) + " ";
  return out;
}

TEST(RosterFill, PositionsGoWhereTheNeedIsGreatest) {
  // The call raises the counts it is given, one for each pick; starting from zero, 34 picks end
  // exactly on the targets.
  PositionCounts empty{};
  const std::vector<Position> picks = choose_fill_positions(empty, 34);
  EXPECT_EQ(codes(picks),
            "C 1B 2B SS 3B LF CF RF DH SP RP "
            "RP SP RP SP C RP SP RP 1B 2B SS 3B LF CF RF RP SP C RP SP RP SP RP ");
  EXPECT_EQ(empty, kRosterTargets);

  // With the targets already met, filling goes on past them: each position gets one more in order,
  // then RP a second.
  PositionCounts full = kRosterTargets;
  EXPECT_EQ(codes(choose_fill_positions(full, 12)), "C 1B 2B SS 3B LF CF RF DH SP RP RP ");
}

TEST(RosterFill, DrawsAQualityThenAPlayerForEachPick) {
  PositionCounts counts = kRosterTargets;
  // With SS at 0 and SP at 5, the three picks are SS, SS and SP, and the counts move with them.
  counts[index_of(Position::SS)] = 0;
  counts[index_of(Position::SP)] = 5;
  Rng rng(12);
  Rng stepped = rng;
  const std::vector<Player> players = fill_roster(world(), counts, 3, -20, 35.0, -90.0, 2027, rng);
  ASSERT_EQ(players.size(), 3U);
  EXPECT_EQ(players[0].position, Position::SS);
  EXPECT_EQ(players[1].position, Position::SS);
  EXPECT_EQ(players[2].position, Position::SP);
  EXPECT_EQ(players[0].hs_class, 2027);
  EXPECT_EQ(counts[index_of(Position::SS)], 2);
  // Each pick takes 12 steps for the quality, then 103 for a hitter or 67 for a pitcher: 309 in
  // all.
  advance(stepped, 12 + 103 + 12 + 103 + 12 + 67);
  EXPECT_EQ(rng.state, stepped.state);

  // No picks means no draws, so the generator must be left as it was.
  Rng untouched(12);
  const Rng before = untouched;
  EXPECT_TRUE(fill_roster(world(), counts, 0, 0, 35.0, -90.0, 2027, untouched).empty());
  EXPECT_EQ(untouched.state, before.state);
}

TEST(LibraryRanking, ProgramsSortByPrestigeThenDrawThenIndex) {
  std::vector<ProgramRankEntry> entries = {
      {60, 5, 0}, {40, 9, 1}, {60, 2, 2}, {40, 9, 3}, {90, 0, 4}};
  // Sorts upwards. The two entries with prestige 40 and draw 9 tie until the index puts 1 before
  // 3; at prestige 60, draw 2 goes before draw 5.
  sort_program_ranking(entries);
  std::vector<std::size_t> order;
  for (const auto& e : entries) order.push_back(e.index);
  EXPECT_EQ(order, (std::vector<std::size_t>{1, 3, 2, 0, 4}));
}

TEST(LibraryRanking, RanksMapOntoSlicesOfTheLibrary) {
  struct Case {
    std::size_t rank, programs, library;
    std::int32_t lo, hi;
  };
  // Rank r starts at r * library / programs, rounded down, and ends one below the start of rank r
  // + 1: rank 50 of 100 runs from 930 to 948 - 1 = 947. With more programs than rosters a slice
  // could come out empty, so hi is never below lo: rank 0 of 5 over 3 rosters gives 0 to 0, not 0
  // to -1.
  const Case cases[] = {
      {0, 100, 1860, 0, 17},       {99, 100, 1860, 1841, 1859}, {50, 100, 1860, 930, 947},
      {0, 5, 3, 0, 0},             {1, 5, 3, 0, 0},             {2, 5, 3, 1, 1},
      {4, 5, 3, 2, 2},             {0, 1, 1860, 0, 1859},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    const LibraryIndexRange range = library_index_range(c.rank, c.programs, c.library);
    EXPECT_EQ(range.lo, c.lo);
    EXPECT_EQ(range.hi, c.hi);
  }
  Rng rng(4);
  Rng stepped = rng;
  const std::size_t index = draw_library_index(99, 100, 1860, rng);
  // The last rank's slice from the table above, both ends included.
  EXPECT_GE(index, 1841U);
  EXPECT_LE(index, 1859U);
  advance(stepped, 2);
  EXPECT_EQ(rng.state, stepped.state);
}

}  // namespace
}  // namespace hm::engine
