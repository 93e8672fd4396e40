/*
 * Checks how a team's side for one day is put together: its starter, bullpen order, lineup and
 * bench. Each test adjusts a Day, which holds the roster, pitch logs, appearances and an optional
 * card, and then calls side() to run ai_side_for_game on that state. The side is built anew at
 * each call, so a test can change the logs or the roster between calls and see the effect. Days
 * are plain integers, and in the regular season their place in the week picks the rotation slot.
 */
#include "engine/staff/side_for_game.hpp"

#include <gtest/gtest.h>

#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

using Ids = std::vector<std::int64_t>;

// Roster ids (staff_roster): hitters 1 to 13, starters 14 to 17, relievers 18 to 24.
constexpr std::int32_t kWednesday = 9, kFriday = 11, kSaturday = 12, kSunday = 13;

// A fresh Day has empty logs, no appearances and no card, so nobody is tired until a test says so.
struct Day {
  GameRoster roster = test::staff_roster();
  PitchLogs logs;
  AppearanceLists appearances;
  std::optional<CheckedCard> card;

  Side side(std::int32_t day, bool regular = true, std::optional<std::int64_t> pick = std::nullopt,
            std::optional<std::span<const LineupSlot>> order = std::nullopt) const {
    // The card goes in as a pointer to the member, or as null when the test has set none.
    auto r = ai_side_for_game(roster, card ? &*card : nullptr, logs, appearances, day, regular,
                              pick, order);
    // The function returns a value, so gtest's fatal assertions can't be used here. A shortage is
    // recorded as a failure and the test goes on with an empty side.
    if (const auto* shortage = std::get_if<RosterShortage>(&r)) {
      ADD_FAILURE() << roster_shortage_text(*shortage, "the team");
      return {};
    }
    return std::get<Side>(r);
  }
};

Ids pen_ids(const Side& s) {
  Ids ids;
  for (const Pitcher& p : s.bullpen) ids.push_back(p.id);
  return ids;
}

TEST(WeekdayRotationSlot, FridayToSundayThenTheFourth) {
  // Remainders 4, 5 and 6 of the day by 7 give slots 0, 1 and 2, and the other days give slot 3.
  // Negative days must wrap upwards: -1 counts as 6 and gives slot 2, and -3 counts as 4 and gives
  // slot 0. The plain % operator would leave them negative.
  const std::pair<std::int32_t, std::size_t> cases[] = {
      {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 0}, {5, 1}, {6, 2}, {11, 0}, {-1, 2}, {-3, 0}, {-7, 3}};
  for (const auto& [day, slot] : cases) EXPECT_EQ(weekday_rotation_slot(day), slot) << day;
}

TEST(AiSideForGame, RegularSeasonTurnsTheRotationByWeekday) {
  Day d;
  EXPECT_EQ(d.side(kFriday).starter.id, 14);
  EXPECT_EQ(d.side(kSaturday).starter.id, 15);
  EXPECT_EQ(d.side(kSunday).starter.id, 16);
  const Side wednesday = d.side(kWednesday);
  EXPECT_EQ(wednesday.starter.id, 17);
  // Rotation members stay out of the bullpen; relievers by value.
  EXPECT_EQ(pen_ids(wednesday), (Ids{18, 19, 20, 21, 22, 23, 24}));
  // With three pitchers the Wednesday slot wraps to the first.
  d.roster.pitchers.resize(3);
  EXPECT_EQ(d.side(kWednesday).starter.id, 14);
}

TEST(AiSideForGame, PostseasonStartsTheBestFreshArmAndUsesTheRestInRelief) {
  Day d;
  d.roster.pitchers[6].ratings.fill(75);  // reliever 20, better than any starter
  // With regular false the weekday no longer matters: Friday would have given the ball to 14. The
  // rotation members who don't start now join the bullpen, unlike in the regular season.
  const Side s = d.side(kFriday, false);
  EXPECT_EQ(s.starter.id, 20);
  // By reliever value: the starter at 54 falls behind the reliever at 52 + 3.
  EXPECT_EQ(pen_ids(s), (Ids{14, 15, 16, 18, 17, 19, 21, 22, 23, 24}));
}

TEST(AiSideForGame, TiredScheduledStarterIsSkipped) {
  Day d;
  // Logs are keyed by pitcher id, not by roster index, and each entry is a day and a pitch count.
  d.logs[14] = {{kWednesday, 100}};  // Friday's starter threw on Wednesday
  const Side s = d.side(kFriday);
  EXPECT_FALSE(s.starter.id == 14);
  EXPECT_EQ(s.starter.id, 15);  // the best fresh arm in start order
  EXPECT_EQ(s.starter.readiness.percent, 100);
  // Being skipped does not make him a reliever: 14 stays out of the pen, as do 16 and 17.
  EXPECT_EQ(pen_ids(s), (Ids{18, 19, 20, 21, 22, 23, 24}));
}

TEST(AiSideForGame, NobodyFitToStartSendsTheMostRested) {
  Day d;
  for (const Pitcher& p : d.roster.pitchers) d.logs[p.id] = {{kFriday, 100}};
  // Assignment replaces the log written by the loop, so 22 has ten pitches today and not 110.
  d.logs[22] = {{kFriday, 10}};  // pitched today too, but only ten pitches
  const Side s = d.side(kFriday);
  EXPECT_EQ(s.starter.id, 22);
  EXPECT_FALSE(s.starter.readiness.start_available);
  // Just pitcher 14 is left, with 100 pitches thrown today. He still starts, and since he can't
  // also relieve, the bullpen is empty.
  d.roster.pitchers.resize(1);
  EXPECT_EQ(d.side(kFriday).starter.id, 14);
  EXPECT_TRUE(d.side(kFriday).bullpen.empty());
}

TEST(AiSideForGame, CardCloserAndSetupManLeadTheBullpenWhenReady) {
  Day d;
  CheckedCard card;
  card.lineup = {{0, Position::C},  {1, Position::B1}, {2, Position::B2},
                 {3, Position::SS}, {4, Position::B3}, {5, Position::LF},
                 {6, Position::CF}, {7, Position::RF}, {8, Position::DH}};
  // Card entries are indexes into the roster's lists, not ids. Pitcher index 3 is id 17, since
  // pitcher ids begin at 14.
  card.rotation = {3, 2, 1, 0};
  card.closer = 10;  // reliever 24, the weakest
  card.setup = 9;    // reliever 23
  d.card = card;
  EXPECT_EQ(d.side(kFriday).starter.id, 17);  // the card's first starter
  // The closer comes first and the setup man second, although both are last by value. The others
  // follow in value order.
  EXPECT_EQ(pen_ids(d.side(kFriday)), (Ids{24, 23, 18, 19, 20, 21, 22}));
  // A closer who threw three days running is not ready: he stays where the
  // order puts him, behind every available arm.
  d.logs[24] = {{kFriday - 3, 15}, {kFriday - 2, 15}, {kFriday - 1, 15}};
  EXPECT_EQ(pen_ids(d.side(kFriday)), (Ids{23, 18, 19, 20, 21, 22, 24}));
}

TEST(AiSideForGame, StarterPickStartsHimAndNeverPutsTheStaffsStarterInThePen) {
  Day d;
  Side s = d.side(kFriday, true, 16);  // another rotation member
  EXPECT_EQ(s.starter.id, 16);
  // Friday's scheduled starter, 14, was displaced by the pick but is still missing from the pen.
  EXPECT_EQ(pen_ids(s), (Ids{18, 19, 20, 21, 22, 23, 24}));
  s = d.side(kFriday, false, 19);  // a reliever in the postseason
  EXPECT_EQ(s.starter.id, 19);
  // Here 14 is the starter the staff would have chosen, so he is held out, while 15, 16 and 17 may
  // relieve as usual in the postseason.
  EXPECT_EQ(pen_ids(s), (Ids{15, 16, 18, 17, 20, 21, 22, 23, 24}));
  EXPECT_EQ(d.side(kFriday, true, 5).starter.id, 14);  // a hitter's id: ignored
}

TEST(AiSideForGame, TiredHittersRestAndEveryoneCarriesHisFatigue) {
  Day d;
  const auto caught = [](std::int32_t day) { return Appearance{day, 100, Position::C, true}; };
  d.appearances[1] = {caught(kFriday - 1)};  // condition 82, above the catcher's line of 75
  Side s = d.side(kFriday);
  const auto catcher = std::find_if(s.lineup.begin(), s.lineup.end(),
                                    [](const LineupEntry& e) { return e.position == Position::C; });
  ASSERT_NE(catcher, s.lineup.end());
  EXPECT_EQ(catcher->hitter.id, 1);
  EXPECT_EQ(catcher->hitter.condition, 82);
  // Each point of condition below 100 takes 0.12 off the rating: at 82 he has lost 18 points, so
  // 55 becomes 52.84.
  EXPECT_DOUBLE_EQ(catcher->hitter.ratings[HitterRating::contact], 55 - 0.12 * 18);
  ASSERT_EQ(s.bench.size(), 4u);
  EXPECT_EQ(s.bench[0].ratings[HitterRating::contact], 45);  // rested

  // Three straight days behind the plate bring him down to 66, under the line of 75, so this time
  // he sits.
  d.appearances[1] = {caught(kFriday - 3), caught(kFriday - 2), caught(kFriday - 1)};  // 66
  s = d.side(kFriday);
  const auto backup = std::find_if(s.lineup.begin(), s.lineup.end(),
                                   [](const LineupEntry& e) { return e.position == Position::C; });
  EXPECT_EQ(backup->hitter.id, 10);  // the bench catcher
  Ids bench;
  for (const Hitter& h : s.bench) bench.push_back(h.id);
  EXPECT_EQ(bench, (Ids{1, 11, 12, 13}));  // roster order
  // Fatigue follows him to the bench: 34 points lost turn 55 into 50.92.
  EXPECT_DOUBLE_EQ(s.bench[0].ratings[HitterRating::power], 55 - 0.12 * 34);

  // A batting order of the user's replaces the day's lineup as given.
  const LineupSlot order[] = {{0, Position::C},  {1, Position::B1}, {2, Position::B2},
                              {3, Position::SS}, {4, Position::B3}, {5, Position::LF},
                              {6, Position::CF}, {7, Position::RF}, {12, Position::DH}};
  // The three days of catching are still logged, so hitter 1 would be rested again. A given order
  // bypasses the rest lines and he starts at catcher.
  s = d.side(kFriday, true, std::nullopt, order);
  ASSERT_EQ(s.lineup.size(), 9u);
  EXPECT_EQ(s.lineup[0].hitter.id, 1);
  EXPECT_EQ(s.lineup[8].hitter.id, 13);
  EXPECT_EQ(s.lineup[8].position, Position::DH);
  // The bench is rebuilt from whoever the order leaves out, here hitters 9 to 12.
  EXPECT_EQ(s.bench.size(), 4u);
}

TEST(AiSideForGame, SameInputsSameSide) {
  Day d;
  d.logs[15] = {{kFriday - 2, 40}};
  d.appearances[4] = {Appearance{kFriday - 1, 130, Position::SS, true}};
  // Compares whole sides with some fatigue logged, so the tired paths have to repeat exactly too,
  // in the regular season and the postseason.
  EXPECT_EQ(d.side(kFriday), d.side(kFriday));
  EXPECT_EQ(d.side(kSaturday, false), d.side(kSaturday, false));
}

TEST(AiSideForGame, ShortRostersAreReportedNotPlayed) {
  GameRoster eight = test::staff_roster();
  eight.hitters.resize(8);
  GameRoster no_arms = test::staff_roster();
  no_arms.pitchers.clear();
  const PitchLogs logs;
  const AppearanceLists appearances;
  // Calls the function directly because Day::side would turn the expected shortage into a test
  // failure. The two empty arguments mean no starter pick and no batting order.
  const auto short_bats = ai_side_for_game(eight, nullptr, logs, appearances, 4, true, {}, {});
  const auto short_arms = ai_side_for_game(no_arms, nullptr, logs, appearances, 4, true, {}, {});
  ASSERT_TRUE(std::holds_alternative<RosterShortage>(short_bats));
  ASSERT_TRUE(std::holds_alternative<RosterShortage>(short_arms));
  EXPECT_EQ(roster_shortage_text(std::get<RosterShortage>(short_bats), "Ridgeway State"),
            "Ridgeway State has fewer than nine hitters");
  EXPECT_EQ(roster_shortage_text(std::get<RosterShortage>(short_arms), "Ridgeway State"),
            "Ridgeway State has no pitcher");
  // The lineup step by itself reports too few hitters as nullopt, without a shortage reason.
  EXPECT_EQ(lineup_for_day(eight.hitters, nullptr, appearances, 4), std::nullopt);
}

}  // namespace
}  // namespace hm::engine
