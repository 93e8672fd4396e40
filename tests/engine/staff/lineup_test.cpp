#include <gtest/gtest.h>

#include "engine/staff/auto_lineup.hpp"
#include "engine/staff/position_value.hpp"
#include "engine/staff/validate_lineup.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

using test::make_hitter;

std::vector<LineupSlot> nine_in_fill_order() {
  std::vector<LineupSlot> lineup;
  for (std::size_t i = 0; i < kFillOrder.size(); ++i) lineup.push_back({i, kFillOrder[i]});
  return lineup;
}

TEST(ValidateLineup, MessagesInCheckOrder) {
  using P = Position;
  const auto sound = nine_in_fill_order();
  auto eight_repeated = sound;
  eight_repeated.pop_back();
  eight_repeated[1].hitter = 0;
  auto ten = sound;
  ten.push_back({9, P::DH});
  auto repeated_and_misplaced = sound;
  repeated_and_misplaced[8] = {0, P::C};
  auto two_catchers = sound;
  two_catchers[8].position = P::C;
  auto pitcher = sound;
  pitcher[8].position = P::SP;
  struct Case {
    const char* name;
    std::vector<LineupSlot> lineup;
    std::optional<std::string_view> message;
  };
  const Case cases[] = {
      {"sound", sound, std::nullopt},
      {"empty", {}, "a lineup needs nine hitters"},
      {"eight, one twice", eight_repeated, "a lineup needs nine hitters"},
      {"ten", ten, "a lineup needs nine hitters"},
      {"one twice, positions wrong too", repeated_and_misplaced, "a player can only bat once"},
      {"two catchers, no DH", two_catchers, "every position and DH needs exactly one player"},
      {"a pitcher's position", pitcher, "every position and DH needs exactly one player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(validate_lineup(c.lineup), c.message);
  }
}

TEST(PositionValue, WeightsAndPenalties) {
  const Hitter shortstop = make_hitter(1, Position::SS, 50);
  EXPECT_DOUBLE_EQ(position_value(shortstop, Position::SS), 50.0);
  EXPECT_DOUBLE_EQ(position_value(shortstop, Position::B2), 50.0 - 0.6);  // 3 x 20 / 100
  EXPECT_DOUBLE_EQ(position_value(shortstop, Position::C), 50.0 - 1.36);  // 8 x 17 / 100
  EXPECT_DOUBLE_EQ(position_value(shortstop, Position::DH), 50.0);
  EXPECT_DOUBLE_EQ(choice_value(shortstop, Position::SS), 53.0);
  Hitter slugger = make_hitter(2, Position::DH, 40);
  slugger.ratings[HitterRating::power] = 80;  // DH weighs power 26
  EXPECT_DOUBLE_EQ(position_value(slugger, Position::DH), 40.0 + 26 * 40 / 100.0);
  EXPECT_DOUBLE_EQ(position_value(slugger, Position::CF), 40.0 + 18 * 40 / 100.0 - 20 * 6 / 100.0);
  EXPECT_THROW(position_value(slugger, Position::SP), InternalError);
}

// Nine hitters listed one per position in fill order, all 50 but contact.
std::vector<Hitter> one_per_position(std::array<double, 9> contact) {
  std::vector<Hitter> hitters;
  for (std::size_t i = 0; i < 9; ++i) {
    hitters.push_back(make_hitter(static_cast<std::int64_t>(i + 1), kFillOrder[i]));
    hitters.back().ratings[HitterRating::contact] = contact[i];
  }
  return hitters;
}

std::vector<Position> positions_of(const std::vector<LineupSlot>& lineup) {
  std::vector<Position> out;
  for (const LineupSlot& s : lineup) out.push_back(s.position);
  return out;
}

TEST(AutoLineup, OrdersByBattingValueWithATableSetterFirst) {
  using P = Position;
  // Contact rises along the fill order, so the batting order runs backwards:
  // DH, 1B, LF, RF, 3B, 2B, CF, SS, C. The third baseman's eye makes him the
  // best table-setter among places 3 to 6 without moving him in the order.
  std::vector<Hitter> hitters = one_per_position({50, 52, 54, 56, 58, 60, 62, 64, 66});
  hitters[4].ratings[HitterRating::eye] = 70;
  hitters[4].ratings[HitterRating::speed] = 30;
  const auto lineup = auto_lineup(hitters);
  ASSERT_TRUE(lineup);
  EXPECT_EQ(positions_of(*lineup),
            (std::vector<P>{P::B3, P::DH, P::B1, P::LF, P::RF, P::B2, P::CF, P::SS, P::C}));
  for (const LineupSlot& s : *lineup) EXPECT_EQ(hitters[s.hitter].listed, s.position);
  EXPECT_EQ(validate_lineup(*lineup), std::nullopt);
}

TEST(AutoLineup, EqualValuesKeepTheFillOrder) {
  using P = Position;
  const auto lineup = auto_lineup(one_per_position({50, 50, 50, 50, 50, 50, 50, 50, 50}));
  ASSERT_TRUE(lineup);
  // The catcher bats ahead of the equal shortstop; of the equal table-setters
  // in places 3 to 6 the last (RF) leads off.
  EXPECT_EQ(positions_of(*lineup),
            (std::vector<P>{P::RF, P::C, P::SS, P::CF, P::B2, P::B3, P::LF, P::B1, P::DH}));
}

TEST(AutoLineup, SwapsWhenTwoPositionsGainTogether) {
  // The catcher X is the best at C, so the greedy fill puts him there and the
  // shortstop W at SS. X at SS and W behind the plate are worth more together.
  std::vector<Hitter> hitters = one_per_position({50, 50, 50, 50, 50, 50, 50, 50, 50});
  hitters[0].ratings = {60, 60, 60, 60, 62, 80, 50, 80};  // X, listed C
  hitters[1].ratings = {55, 55, 55, 55, 80, 40, 50, 50};  // W, listed SS
  hitters.push_back(make_hitter(10, Position::LF, 45));
  ASSERT_GT(choice_value(hitters[0], Position::C), choice_value(hitters[1], Position::C));
  const auto lineup = auto_lineup(hitters);
  ASSERT_TRUE(lineup);
  for (const LineupSlot& s : *lineup) {
    if (s.position == Position::C) {
      EXPECT_EQ(s.hitter, 1u);
    }
    if (s.position == Position::SS) {
      EXPECT_EQ(s.hitter, 0u);
    }
    EXPECT_NE(s.hitter, 9u);
  }
}

TEST(AutoLineup, BetterBenchBatTakesTheDhAndFewerThanNineGiveNone) {
  std::vector<Hitter> hitters = one_per_position({50, 50, 50, 50, 50, 50, 50, 50, 50});
  hitters.push_back(make_hitter(10, Position::LF, 60));  // the best bat, no glove advantage
  const auto lineup = auto_lineup(hitters);
  ASSERT_TRUE(lineup);
  bool placed = false;
  for (const LineupSlot& s : *lineup) placed = placed || s.hitter == 9;
  EXPECT_TRUE(placed);
  hitters.resize(8);
  EXPECT_EQ(auto_lineup(hitters), std::nullopt);
}

}  // namespace
}  // namespace hm::engine
