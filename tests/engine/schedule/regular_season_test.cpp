/*
 * Checks generated season schedules through the rules they must keep rather than by fixed
 * listings. league builds programs in conferences, generate seeds a new generator and runs the
 * scheduler, and tally reduces the games to counts per program. Two shared checks cover what holds
 * for a whole schedule, such as no double booking, and for weekend series. The tests then vary
 * conference sizes, conference weekends and midweek play, and check the resulting counts, weeks,
 * byes, hosting and travel.
 */
#include "engine/schedule/regular_season.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/rng.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::engine {
namespace {

// A league of conferences with the given sizes; ids are sparse so that a mix
// of index and id shows. Campuses sit on a grid across the country, each
// conference in its own region.
std::vector<ScheduleProgram> league(const std::vector<int>& conference_sizes) {
  std::vector<ScheduleProgram> programs;
  // Ids run 7, 10, 13 and so on across conferences, so the first conference of n members owns 7 to
  // 7 + 3 * (n - 1). Several tests select its games by that bound.
  std::int64_t id = 7;
  for (std::size_t c = 0; c < conference_sizes.size(); ++c) {
    for (int k = 0; k < conference_sizes[c]; ++k) {
      const double lat = 30.0 + 2.0 * static_cast<double>(c % 5) + 0.3 * (k % 4);
      // The integer division starts a new column of campuses after every four members.
      const double lon = -120.0 + 6.0 * static_cast<double>(c) + 0.4 * (k / 4);
      programs.push_back({id, static_cast<std::int64_t>(100 + c), lat, lon});
      id += 3;
    }
  }
  return programs;
}

std::vector<ScheduledGame> generate(const std::vector<ScheduleProgram>& programs, int weekends,
                                    bool midweek, std::uint64_t seed = 11) {
  // A new generator for each call makes the schedule depend on the arguments alone, so calls can
  // be compared with each other.
  Rng rng(seed_hash(seed, tags::schedule, 2027));
  return generate_regular_season(programs, weekends, midweek, rng);
}

struct ProgramTally {
  int games = 0;
  int home = 0;
  int conference = 0;
  int tuesdays = 0;
};

std::map<std::int64_t, ProgramTally> tally(const std::vector<ScheduledGame>& games) {
  std::map<std::int64_t, ProgramTally> t;
  for (const ScheduledGame& g : games) {
    // Each game counts once for either side, and home is added separately, so away games are games
    // minus home.
    for (std::int64_t p : {g.home_id, g.away_id}) {
      ProgramTally& x = t[p];
      ++x.games;
      if (g.conference) ++x.conference;
      if (weekday_of_day(g.day) == kTuesday) ++x.tuesdays;
    }
    ++t[g.home_id].home;
  }
  return t;
}

// Checks that hold for every schedule.
void expect_well_formed(const std::vector<ScheduleProgram>& programs,
                        const std::vector<ScheduledGame>& games) {
  std::map<std::int64_t, std::int64_t> conference_of;
  for (const ScheduleProgram& p : programs) conference_of[p.id] = p.conference_id;
  // Program and day pairs already used; a failed insert means a program plays twice on one day.
  std::set<std::pair<std::int64_t, std::int32_t>> busy;
  std::int32_t last_day = 0;
  for (const ScheduledGame& g : games) {
    // Stops this helper before the lookups below, which would otherwise add unknown ids to the
    // map. It does not stop the calling test.
    ASSERT_TRUE(conference_of.count(g.home_id) && conference_of.count(g.away_id));
    EXPECT_NE(g.home_id, g.away_id);
    EXPECT_GE(g.day, last_day) << "ordered by day";
    last_day = g.day;
    const std::int32_t weekday = weekday_of_day(g.day);
    EXPECT_TRUE(weekday == kTuesday || weekday == kFriday || weekday == kSaturday ||
                weekday == kSunday);
    EXPECT_GE(g.day, 1);
    // Day 1 is the Tuesday of week 1 and day 97 the Sunday of week 14, the last of the season.
    EXPECT_LE(g.day, 97);
    if (g.conference) {
      EXPECT_EQ(conference_of[g.home_id], conference_of[g.away_id]);
      EXPECT_NE(weekday, kTuesday);
    }
    EXPECT_TRUE(busy.insert({g.home_id, g.day}).second) << g.home_id << " twice on day " << g.day;
    EXPECT_TRUE(busy.insert({g.away_id, g.day}).second) << g.away_id << " twice on day " << g.day;
  }
}

// A weekend is one three-game series: the same home team on Friday to Sunday.
void expect_series_on_weekends(const std::vector<ScheduledGame>& games) {
  std::map<std::pair<std::int64_t, std::int32_t>, std::vector<ScheduledGame>> by_weekend;
  for (const ScheduledGame& g : games) {
    if (weekday_of_day(g.day) == kTuesday) continue;
    // Grouping by home team and week catches a switch of hosts within a series, since that leaves
    // a group with fewer than three games. Distinct days are checked by expect_well_formed.
    by_weekend[{g.home_id, week_of_day(g.day)}].push_back(g);
  }
  for (const auto& [key, series] : by_weekend) {
    ASSERT_EQ(series.size(), 3u) << "home " << key.first << " week " << key.second;
    for (const ScheduledGame& g : series) {
      EXPECT_EQ(g.away_id, series[0].away_id);
      EXPECT_EQ(g.conference, series[0].conference);
    }
  }
}

TEST(RegularSeason, DefaultRulesGiveFiftySixGamesPerProgram) {
  const auto programs = league({12, 10, 9, 8, 9});  // 48 programs
  const auto games = generate(programs, 10, true);
  expect_well_formed(programs, games);
  expect_series_on_weekends(games);

  const auto t = tally(games);
  ASSERT_EQ(t.size(), programs.size());
  for (const auto& [id, x] : t) {
    SCOPED_TRACE(id);
    // Fourteen weekends of three games and fourteen Tuesdays make 56; one bye weekend takes off
    // three.
    EXPECT_LE(x.games, 56);
    EXPECT_GE(x.games, 53);  // odd conferences leave a bye weekend
    EXPECT_EQ(x.tuesdays, 14);
    // Home counts steer every pairing: never more than one series apart.
    EXPECT_LE(std::abs(2 * x.home - x.games), 6);
  }
}

TEST(RegularSeason, ConferenceSeriesFollowRoundRobinCounts) {
  struct Case {
    int size;
    int weekends;
    int series_each;  // conference series of every member
  };
  // Each member plays as many series as there are conference weekends, but no more than size - 1,
  // one per opponent: 4 members over 10 weekends play 3, while 12 members play 10.
  const Case cases[] = {{4, 10, 3}, {12, 10, 10}, {10, 10, 9}, {8, 14, 7}, {6, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " members, " << c.weekends << " weekends");
    const auto programs = league({c.size, 8});
    const auto games = generate(programs, c.weekends, false);
    expect_well_formed(programs, games);
    std::map<std::int64_t, int> conference_games;
    std::set<std::pair<std::int64_t, std::int64_t>> pairs;
    for (const ScheduledGame& g : games) {
      // Leaves out the second conference. Checking the home id is enough, as both sides of a
      // conference game are members of the same one.
      if (!g.conference || g.home_id > 7 + 3 * (c.size - 1)) continue;
      ++conference_games[g.home_id];
      ++conference_games[g.away_id];
      pairs.insert(std::minmax(g.home_id, g.away_id));
      // Conference play fills the end of the season: 10 weekends begin in week 5 of 14.
      EXPECT_GE(week_of_day(g.day), 15 - c.weekends);
    }
    for (const auto& [id, n] : conference_games) EXPECT_EQ(n, 3 * c.series_each) << id;
    EXPECT_EQ(static_cast<int>(conference_games.size()), c.size);
    // Each pair meets in conference play at most once.
    EXPECT_EQ(static_cast<int>(pairs.size()), c.size * c.series_each / 2);
  }
}

TEST(RegularSeason, SmallConferenceSpreadsItsRoundsOverTheWeekends) {
  const auto programs = league({4, 8});
  const auto games = generate(programs, 10, true);
  std::set<std::int32_t> weeks;
  for (const ScheduledGame& g : games) {
    if (g.conference && g.home_id <= 16) weeks.insert(week_of_day(g.day));
  }
  // Three rounds over ten weekends start at offsets 0, 10 / 3 = 3 and 20 / 3 = 6, counted from
  // week 5.
  EXPECT_EQ(weeks, (std::set<std::int32_t>{5, 8, 11}));
}

TEST(RegularSeason, OddConferenceGivesEachMemberAtMostOneBye) {
  const auto programs = league({9, 8});
  struct Case {
    int weekends;
    int with_bye;  // members sitting out one of the played rounds
  };
  // Nine members need nine rounds with one sitting out each time. Over 10 weekends all nine rounds
  // are played and everyone has a bye; over 5, five different members have one.
  for (const Case c : {Case{10, 9}, Case{5, 5}}) {
    SCOPED_TRACE(c.weekends);
    const auto t = tally(generate(programs, c.weekends, false));
    const int rounds = std::min(c.weekends, 9);
    int byes = 0;
    for (int k = 0; k < 9; ++k) {
      // Conference games come in threes, so the division gives the number of series.
      const int series = t.at(7 + 3 * k).conference / 3;
      EXPECT_TRUE(series == rounds || series == rounds - 1) << series;
      if (series == rounds - 1) ++byes;
    }
    EXPECT_EQ(byes, c.with_bye);
  }
}

TEST(RegularSeason, ConferenceWeekendsClampAndZeroMeansNone) {
  const auto programs = league({8, 8, 8});
  for (int weekends : {0, -3}) {
    const auto games = generate(programs, weekends, true);
    expect_well_formed(programs, games);
    for (const ScheduledGame& g : games) EXPECT_FALSE(g.conference);
    // The 24 programs are an even number, so without conference play nobody has a bye.
    for (const auto& [id, x] : tally(games)) EXPECT_EQ(x.games, 56) << id;
  }
  const auto all = generate(programs, 14, false);
  const auto clamped = generate(programs, 40, false);
  // More than 14 conference weekends must act as 14, down to the same random draws, or the
  // schedules would differ.
  EXPECT_EQ(all, clamped);
  std::set<std::int32_t> conference_weeks;
  for (const ScheduledGame& g : all) {
    if (g.conference) conference_weeks.insert(week_of_day(g.day));
  }
  EXPECT_EQ(*conference_weeks.begin(), 1);  // 7 rounds spread from weekend 0
}

TEST(RegularSeason, MidweekGamesOnlyWhenTheRulesAllow) {
  const auto programs = league({8, 8});
  const auto games = generate(programs, 10, false);
  expect_well_formed(programs, games);
  for (const ScheduledGame& g : games) EXPECT_NE(weekday_of_day(g.day), kTuesday);
  // With Tuesdays gone, the 14 weekends of three games remain.
  for (const auto& [id, x] : tally(games)) EXPECT_EQ(x.games, 42) << id;
}

TEST(RegularSeason, OddLeagueLeavesOneProgramOutEachTuesdayAndWeekend) {
  const auto programs = league({8, 8, 5});  // 21 programs
  const auto games = generate(programs, 0, true);
  expect_well_formed(programs, games);
  std::map<std::int32_t, int> per_day;
  for (const ScheduledGame& g : games) ++per_day[g.day];
  // A day without games would have no entry in the map, so the count has to be checked before the
  // loop.
  ASSERT_EQ(per_day.size(), 14u * 4u);
  for (const auto& [day, n] : per_day) EXPECT_EQ(n, 10) << day;
}

TEST(RegularSeason, LoneConferenceMemberIsPairedEveryWeekend) {
  auto programs = league({8, 1});
  // Its conference also has one member. On weekends when the eight others play each other, these
  // two have only one another to meet, so repeat pairings must be allowed.
  programs.push_back({500, 999, 40.0, -90.0});  // keeps the league even
  const auto games = generate(programs, 10, false);
  expect_well_formed(programs, games);
  const auto t = tally(games);
  // The first eight entries are the full conference, so index 8 is the lone member.
  const std::int64_t lone = programs[8].id;
  EXPECT_EQ(t.at(lone).conference, 0);
  EXPECT_EQ(t.at(lone).games, 42);
}

// With nobody else to meet, the home count alone decides: the first series
// is drawn and hosting then alternates, on weekends and Tuesdays alike.
TEST(RegularSeason, TwoProgramsShareHostingEvenly) {
  const std::vector<ScheduleProgram> programs = {{1, 1, 33.2, -87.5}, {2, 2, 30.4, -91.2}};
  const auto games = generate(programs, 0, true);
  expect_well_formed(programs, games);
  // Fourteen series of three plus fourteen Tuesdays, all between the same two programs, so an even
  // split is 28 home games each.
  ASSERT_EQ(games.size(), 56u);
  const auto t = tally(games);
  EXPECT_EQ(t.at(1).home, 28);
  EXPECT_EQ(t.at(2).home, 28);
}

TEST(RegularSeason, NoOrOneProgramGivesNoGames) {
  Rng rng(3);
  const Rng before = rng;
  EXPECT_TRUE(generate_regular_season({}, 10, true, rng).empty());
  // An empty league must leave the generator as it was.
  EXPECT_EQ(rng.state, before.state);
  const std::vector<ScheduleProgram> one = {{4, 1, 35.0, -80.0}};
  EXPECT_TRUE(generate_regular_season(one, 10, true, rng).empty());
}

TEST(RegularSeason, SameSeedSameScheduleOtherSeedAnother) {
  const auto programs = league({12, 10, 9, 8});
  const auto a = generate(programs, 10, true, 11);
  EXPECT_EQ(a, generate(programs, 10, true, 11));
  EXPECT_NE(a, generate(programs, 10, true, 12));
}

// Travel cost makes near neighbours the usual non-conference opponents.
TEST(RegularSeason, NonConferencePairingsPreferShortTrips) {
  // Every program has its own conference id, so no game is a conference game and distance can
  // steer each pairing.
  std::vector<ScheduleProgram> programs;
  // Two clusters a continent apart, each of four single-program conferences.
  for (int k = 0; k < 4; ++k) programs.push_back({k + 1, k + 1, 40.0 + 0.1 * k, -74.0});
  // Ids 11 to 14 mark the western cluster and 1 to 4 the eastern, so comparing with 10 tells which
  // side a program is on.
  for (int k = 0; k < 4; ++k) programs.push_back({k + 11, k + 11, 34.0 + 0.1 * k, -118.0});
  const auto games = generate(programs, 0, false);
  // Three weekends let each cluster meet itself once over; after that the
  // repeat penalty outweighs the trip.
  for (const ScheduledGame& g : games) {
    // Four programs have six pairs, two for each weekend, so after three weekends all pairs within
    // a cluster are used up.
    if (week_of_day(g.day) > 3) continue;
    EXPECT_EQ(g.home_id < 10, g.away_id < 10) << g.home_id << " v " << g.away_id;
  }
}

}  // namespace
}  // namespace hm::engine
