#include "engine/staff/weekly_starts.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace hm::engine {
namespace {

TEST(WeeklyStarts, RestLineZeroStartsEveryGame) {
  const WeeklyStartsTable& table = weekly_starts_table();
  for (std::size_t p = 0; p < 9; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(table[p][0], 4.0);
  }
}

// A DH start weighs at most 9 points, under one day's 12 forgiven, so only
// the streak counts: Sunday after Friday and Saturday he is at 95, every
// other game day at 100.
TEST(WeeklyStarts, DesignatedHitterSitsOnlySundaysAboveNinetyFive) {
  const auto& dh = weekly_starts_table()[index_of(Position::DH)];
  for (std::size_t line = 0; line <= 95; ++line) EXPECT_EQ(dh[line], 4.0) << line;
  for (std::size_t line = 96; line <= 100; ++line) EXPECT_EQ(dh[line], 3.0) << line;
}

TEST(WeeklyStarts, CatchersRestMostAndNoRowRisesWithTheLine) {
  const WeeklyStartsTable& table = weekly_starts_table();
  for (std::size_t p = 0; p < 9; ++p) {
    for (std::size_t line = 1; line < kRestLines; ++line) {
      EXPECT_LE(table[p][line], table[p][line - 1]) << p << " at " << line;
    }
  }
  const std::size_t c = index_of(Position::C);
  const std::size_t ss = index_of(Position::SS);
  EXPECT_LT(table[c][90], table[ss][90]);
  EXPECT_LT(table[c][100], 4.0);
}

TEST(WeeklyStarts, TableHoldsTheSimulatedValuesInPositionOrder) {
  const WeeklyStartsTable& table = weekly_starts_table();
  for (Position p : {Position::C, Position::B1, Position::CF, Position::DH}) {
    for (std::uint8_t line : {50, 80, 90, 100}) {
      EXPECT_EQ(table[index_of(p)][line], simulate_weekly_starts(p, line));
    }
  }
}

// Many first callers at once all get the one table, complete.
TEST(WeeklyStarts, ConcurrentFirstCallersShareOneTable) {
  std::vector<const WeeklyStartsTable*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] { seen[i] = &weekly_starts_table(); });
  }
  for (std::thread& t : threads) t.join();
  for (const WeeklyStartsTable* t : seen) {
    EXPECT_EQ(t, seen[0]);
    EXPECT_EQ((*t)[0][0], 4.0);
  }
}

}  // namespace
}  // namespace hm::engine
