/*
 * Runs one table of players through playing_position, which compares the listed position with
 * where the games were really played. Hitters are judged by games at each position, pitchers by
 * appearances and starts.
 */
#include "engine/stats/playing_position.hpp"

#include <gtest/gtest.h>

namespace hm::engine {
namespace {

using P = Position;

struct Case {
  const char* name;
  P listed;
  PositionsPlayed played;
  // Empty means there is no different position to report: too little play, no position with half
  // the games, or the listed one confirmed.
  std::optional<P> expected;
};

TEST(PlayingPosition, FollowsTheGamesAtEachPositionOrThePitchingRole) {
  // The ten-game minimum applies to a hitter's total, so 6 of 12 games is enough. At exactly half
  // his games started, a listed starter stays one (3 of 6), while a listed reliever becomes a
  // starter (4 of 8).
  const Case cases[] = {
      {"most games at 2B", P::SS, {{{P::SS, 8}, {P::B2, 12}}}, P::B2},
      {"a tie goes to the lower code", P::SS, {{{P::SS, 10}, {P::B2, 10}}}, P::B2},
      {"a tie at exactly half", P::SS, {{{P::SS, 6}, {P::B2, 6}}}, P::B2},
      {"nine games are too few", P::SS, {{{P::B2, 9}}}, std::nullopt},
      {"less than half of his games", P::SS, {{{P::B2, 6}, {P::SS, 4}, {P::B3, 3}}}, std::nullopt},
      {"five of twelve", P::SS, {{{P::B2, 5}, {P::SS, 4}, {P::B3, 3}}}, std::nullopt},
      {"where he is listed", P::CF, {{{P::CF, 20}, {P::LF, 3}}}, std::nullopt},
      {"designated hitter games count", P::C, {{{P::DH, 11}, {P::C, 2}}}, P::DH},
      {"a hitter's pitching is not asked", P::B1, {{{P::B1, 2}}, 30, 30}, std::nullopt},
      {"starter used in relief", P::SP, {{}, 8, 3}, P::RP},
      {"half of his games started", P::SP, {{}, 6, 3}, std::nullopt},
      {"reliever who starts", P::RP, {{}, 8, 4}, P::SP},
      {"five appearances are too few", P::SP, {{}, 5, 0}, std::nullopt},
      {"no games at all", P::LF, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(playing_position(c.listed, c.played), c.expected);
  }
}

}  // namespace
}  // namespace hm::engine
