/*
 * Checks bracket_advance, which takes a format, the seeds and the games so far, and answers with
 * the next games, a champion or a wait. It is given the full game list on each call, so every case
 * here is a complete snapshot of a bracket. The helpers build games and expected outcomes in short
 * form, and the last test covers input that no real bracket can produce.
 */
#include "engine/postseason/bracket_advance.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/panic.hpp"

namespace hm::engine {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Kind = BracketOutcome::Kind;

// Seeds 1..4 are programs 101..104.
const std::vector<std::int64_t> kFour = {101, 102, 103, 104};
const std::vector<std::int64_t> kTwo = {201, 202};

// The slot comes first here but last in BracketGame, and the winner comes before the loser
// whatever their seeds.
BracketGame played(std::uint8_t slot, std::int64_t winner, std::int64_t loser) {
  return {winner, loser, slot};
}
BracketGame unplayed(std::uint8_t slot) { return {std::nullopt, std::nullopt, slot}; }

// Expected games read home, away, days after the bracket's first day, slot.
BracketOutcome games(std::vector<NextGame> g) { return {Kind::games, std::move(g), 0}; }
BracketOutcome champion(std::int64_t id) { return {Kind::champion, {}, id}; }

TEST(BracketAdvance, DoubleEliminationStepByStep) {
  struct Case {
    const char* what;
    std::vector<BracketGame> games;
    BracketOutcome expected;
  };
  // S4 beats S1 and S2 beats S3 on the first day.
  const std::vector<BracketGame> day1 = {played(1, 104, 101), played(2, 102, 103)};
  // The base is taken by value, so day1 and day2 stay unchanged and can be extended again.
  auto with = [](std::vector<BracketGame> base, std::vector<BracketGame> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  // 101 loses for the second time and is out. 104 is the one unbeaten team, and 102 drops to slot
  // 5 with one loss.
  const auto day2 = with(day1, {played(3, 103, 101), played(4, 104, 102)});
  // 102 knocks out 103, so the final is 104 without a loss against 102 with one. If 102 wins slot
  // 6, both have one loss and slot 7 has to decide.
  const auto day3 = with(day2, {played(5, 102, 103)});
  const Case cases[] = {
      {"first day", {}, games({{101, 104, 0, 1}, {102, 103, 0, 2}})},
      {"losers and winners, better seed home", day1, games({{101, 103, 1, 3}, {102, 104, 1, 4}})},
      {"loser of slot 4 meets the winner of slot 3", day2, games({{102, 103, 2, 5}})},
      {"final, unbeaten at home", day3, games({{104, 102, 3, 6}})},
      {"unbeaten wins the final", with(day3, {played(6, 104, 102)}), champion(104)},
      {"unbeaten loses: a seventh game, same home", with(day3, {played(6, 102, 104)}),
       games({{104, 102, 4, 7}})},
      {"seventh game decides", with(day3, {played(6, 102, 104), played(7, 102, 104)}),
       champion(102)},
      {"games in any order", with({played(2, 102, 103)}, {played(1, 104, 101)}),
       games({{101, 103, 1, 3}, {102, 104, 1, 4}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bracket_advance(BracketFormat::double_elim, kFour, c.games), c.expected);
  }
}

TEST(BracketAdvance, AnyUnplayedGameWaits) {
  // The result of slot 1 is known, but slots 3 and 4 are not issued until slot 2 is played too.
  const std::vector<BracketGame> g = {played(1, 101, 104), unplayed(2)};
  EXPECT_EQ(bracket_advance(BracketFormat::double_elim, kFour, g).kind, Kind::wait);
  const std::vector<BracketGame> s = {played(1, 201, 202), unplayed(2)};
  EXPECT_EQ(bracket_advance(BracketFormat::series, kTwo, s).kind, Kind::wait);
  EXPECT_EQ(bracket_advance(BracketFormat::single, kTwo, std::vector{unplayed(1)}).kind,
            Kind::wait);
}

TEST(BracketAdvance, BestOfThreeSeries) {
  struct Case {
    std::vector<BracketGame> games;
    BracketOutcome expected;
  };
  // The better seed, 201, is at home in each game, even after losing. With n games played the next
  // one has day offset n and slot n + 1, and a second win ends the series.
  const Case cases[] = {
      {{}, games({{201, 202, 0, 1}})},
      {{played(1, 202, 201)}, games({{201, 202, 1, 2}})},
      {{played(1, 201, 202), played(2, 202, 201)}, games({{201, 202, 2, 3}})},
      {{played(1, 202, 201), played(2, 202, 201)}, champion(202)},
      {{played(1, 201, 202), played(2, 202, 201), played(3, 201, 202)}, champion(201)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bracket_advance(BracketFormat::series, kTwo, cases[i].games), cases[i].expected);
  }
}

TEST(BracketAdvance, SingleGame) {
  EXPECT_EQ(bracket_advance(BracketFormat::single, kTwo, {}), games({{201, 202, 0, 1}}));
  EXPECT_EQ(bracket_advance(BracketFormat::single, kTwo, std::vector{played(1, 202, 201)}),
            champion(202));
}

TEST(BracketAdvance, ImpossibleBracketsStop) {
  // The seed count must fit the format: two seeds are too few for a double elimination, and four
  // are too many for a series.
  EXPECT_THAT([] { bracket_advance(BracketFormat::double_elim, kTwo, {}); },
              ThrowsMessage<InternalError>(HasSubstr("DoubleElim")));
  EXPECT_THAT([] { bracket_advance(BracketFormat::series, kFour, {}); },
              ThrowsMessage<InternalError>(HasSubstr("Series")));
  // Slot 5 without slots 3 and 4.
  EXPECT_THAT(
      [] {
        bracket_advance(BracketFormat::double_elim, kFour,
                        std::vector{played(1, 101, 104), played(2, 102, 103), played(5, 101, 102)});
      },
      ThrowsMessage<InternalError>(HasSubstr("slot 5")));
  // 999 is not among the seeds, so the result cannot be placed.
  EXPECT_THAT(
      [] { bracket_advance(BracketFormat::series, kTwo, std::vector{played(1, 999, 201)}); },
      ThrowsMessage<InternalError>(HasSubstr("outside the bracket")));
}

}  // namespace
}  // namespace hm::engine
