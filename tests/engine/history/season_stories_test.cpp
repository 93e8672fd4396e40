/*
 * Checks which stories a finished season gives rise to. Each test builds a list of SeasonOutcome
 * rows, indexes it by program and asks build_season_stories for the candidates of one year. The
 * candidates are variants in a fixed order, so tests compare either the whole list or, through
 * of_kind(), the stories of one type. Most of them need history, and filler() supplies league
 * years without touching the programs under test. Limits are tried on both sides, and ties have a
 * fixed winner.
 */
#include "engine/history/season_stories.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace hm::engine {
namespace {

using F = SeasonFinish;
namespace st = story;

// The defaults are chosen to stay quiet: second in the conference, equal prestige before and
// after, and no finish of note. A test then sets just the fields its story depends on.
SeasonOutcome season(std::int64_t program, std::int32_t year, F finish = F::none) {
  SeasonOutcome s;
  s.program_id = program;
  s.year = year;
  s.finish = finish;
  s.w = 30;
  s.l = 25;
  s.conf_rank = 2;
  s.prestige_before = s.prestige_after = 50;
  return s;
}

// Program 99 plays every year from `first` to `last` with nothing to tell, so the league's
// span grows without adding stories.
void filler(std::vector<SeasonOutcome>& seasons, std::int32_t first, std::int32_t last) {
  for (std::int32_t y = first; y <= last; ++y) seasons.push_back(season(99, y));
}

// Returns copies in their original order, so it can be called on a temporary list and a test can
// still check the ranking within one type.
template <class T>
std::vector<T> of_kind(const std::vector<StoryCandidate>& stories) {
  std::vector<T> out;
  for (const StoryCandidate& s : stories) {
    if (const T* t = std::get_if<T>(&s)) out.push_back(*t);
  }
  return out;
}

// The index is rebuilt on each call, so a test may add or shuffle seasons between two calls.
std::vector<StoryCandidate> stories(const std::vector<SeasonOutcome>& seasons, std::int32_t year) {
  return build_season_stories(index_seasons_by_program(seasons), year);
}

TEST(SeasonStories, EmptyInputAndEmptyYearsTellNothing) {
  const SeasonIndex empty = index_seasons_by_program({});
  EXPECT_FALSE(empty.has_seasons);
  EXPECT_TRUE(build_season_stories(empty, 2027).empty());
  std::vector<SeasonOutcome> seasons = {season(1, 2027, F::champion)};
  // A year without seasons gives an empty list even though the index holds an earlier year.
  EXPECT_TRUE(stories(seasons, 2028).empty());
}

TEST(SeasonStories, FirstYearChampionAndTheStoriesPossibleWithoutHistory) {
  std::vector<SeasonOutcome> seasons = {season(1, 2027, F::champion), season(2, 2027, F::finals),
                                        season(3, 2027, F::cws)};
  seasons[0].preseason_rank = 1;
  seasons[0].rpi_rank = 30;
  seasons[0].conf_rank = 1;
  seasons[2].prestige_after = 56;
  seasons[1].w = 50;
  seasons[1].l = 10;
  const auto got = stories(seasons, 2027);
  // Exactly five stories also means that program 1's single first place in its conference is not
  // told as a run, and that its first trip to the series is no return while the league has no
  // past.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], StoryCandidate(st::NationalChampion{1, std::nullopt, 1, 1, 1}));
  EXPECT_EQ(got[1], StoryCandidate(st::WireToWire{1}));
  EXPECT_EQ(got[2], StoryCandidate(st::LongShot{1, 30, F::champion}));
  EXPECT_EQ(got[3], StoryCandidate(st::BestRecord{2, 50, 10}));
  EXPECT_EQ(got[4], StoryCandidate(st::OnTheRise{3, 50, 56}));
}

TEST(SeasonStories, TitleCountsStreakAndRecentTitles) {
  std::vector<SeasonOutcome> seasons;
  filler(seasons, 2020, 2030);
  for (std::int32_t y : {2030, 2029, 2027}) seasons.push_back(season(1, y, F::champion));
  seasons.push_back(season(1, 2028, F::regional));
  auto champ = of_kind<st::NationalChampion>(stories(seasons, 2030));
  ASSERT_EQ(champ.size(), 1u);
  // The values after the program are the previous title year, titles in total, titles in a row and
  // recent titles. The lost 2028 season limits the row to 2029 and 2030, while 2027 still counts
  // as recent.
  EXPECT_EQ(champ[0], (st::NationalChampion{1, 2029, 3, 2, 3}));

  // A fourth title five seasons back counts in titles only.
  seasons.push_back(season(1, 2025, F::champion));
  champ = of_kind<st::NationalChampion>(stories(seasons, 2030));
  EXPECT_EQ(champ[0], (st::NationalChampion{1, 2029, 4, 2, 3}));

  // A missing season ends a streak as a lost one does.
  std::vector<SeasonOutcome> gap = {season(2, 2030, F::champion), season(2, 2028, F::champion)};
  EXPECT_EQ(of_kind<st::NationalChampion>(stories(gap, 2030))[0], (st::NationalChampion{2, 2028, 2, 1, 2}));
}

TEST(SeasonStories, EarlierYearsAreTheSameWhateverComesLaterOrTheInputOrder) {
  std::vector<SeasonOutcome> seasons;
  filler(seasons, 2020, 2029);
  for (std::int32_t y = 2020; y <= 2029; ++y) {
    SeasonOutcome s = season(1 + y % 3, y, y % 2 ? F::champion : F::cws);
    s.rpi_rank = static_cast<std::uint32_t>(20 + y % 15);
    s.conf_rank = 1;
    seasons.push_back(s);
  }
  const auto before = stories(seasons, 2025);
  for (std::int32_t y = 2030; y <= 2034; ++y) seasons.push_back(season(1, y, F::champion));
  // The fixed seed keeps a failure repeatable. The shuffle shows that the index puts the seasons
  // in order itself, and the added titles show that later years do not leak into 2025.
  std::shuffle(seasons.begin(), seasons.end(), std::mt19937(7));
  EXPECT_EQ(stories(seasons, 2025), before);
}

TEST(SeasonStories, ChampionshipReturnsAndDroughtsCountYearsWithout) {
  struct Case {
    std::int32_t last_cws;  // 0: never
    bool returns;
  };
  // Eight years without are needed. A last trip in 2021 leaves 2022 to 2029, which is eight; one
  // in 2022 leaves seven. A program that was never there is measured by the league's span, here
  // also eight.
  for (const Case c : {Case{2021, true}, Case{2022, false}, Case{0, true}}) {
    std::vector<SeasonOutcome> seasons;
    filler(seasons, 2022, 2030);  // span of 2030 is 8
    if (c.last_cws) seasons.push_back(season(1, c.last_cws, F::cws));
    seasons.push_back(season(1, 2030, F::cws));
    const auto returns = of_kind<st::ChampionshipReturn>(stories(seasons, 2030));
    EXPECT_EQ(returns.size(), c.returns ? 1u : 0u) << c.last_cws;
    if (c.returns && c.last_cws) {
      EXPECT_EQ(returns[0].drought, 8u);
    }
  }
  // The limit for tournament droughts is ten: after 2019 come 2020 to 2029, after 2020 just nine
  // years. Years in which the program has no row count as years without.
  for (const auto& [last, expected] : {std::pair{2019, 1u}, std::pair{2020, 0u}}) {
    std::vector<SeasonOutcome> seasons = {season(1, last, F::regional), season(1, 2030, F::regional)};
    const auto over = of_kind<st::DroughtOver>(stories(seasons, 2030));
    EXPECT_EQ(over.size(), expected) << last;
    if (expected) {
      EXPECT_EQ(over[0].drought, 10u);
    }
  }
}

TEST(SeasonStories, AReturnToTheSeriesTakesTheDroughtStorysPlace) {
  // Programs 1 to 4 end tournament droughts; program 1 also returns to the series.
  std::vector<SeasonOutcome> seasons;
  filler(seasons, 2015, 2030);
  seasons.push_back(season(1, 2030, F::cws));
  for (std::int64_t p = 2; p <= 4; ++p) seasons.push_back(season(p, 2030, F::regional));
  const auto got = stories(seasons, 2030);
  EXPECT_EQ(of_kind<st::ChampionshipReturn>(got), (std::vector<st::ChampionshipReturn>{{1, 15}}));
  // Program 1 has an equal drought and the lowest id, yet it is missing here because its return is
  // told instead. Program 4 ties at 15 as well and is left out.
  EXPECT_EQ(of_kind<st::DroughtOver>(got), (std::vector<st::DroughtOver>{{2, 15}, {3, 15}}));
}

TEST(SeasonStories, ConferenceRunsAndEndedTournamentStreaks) {
  std::vector<SeasonOutcome> seasons;
  for (std::int64_t p = 1; p <= 4; ++p) {
    // Program p starts p + 2 years before 2030, so its run is p + 3 seasons long: 4, 5, 6 and 7
    // for programs 1 to 4.
    for (std::int32_t y = 2030 - static_cast<std::int32_t>(p) - 2; y <= 2030; ++y) {
      SeasonOutcome s = season(p, y);
      s.conf_rank = 1;
      seasons.push_back(s);
    }
  }
  // Program 5 was first in 2030 and 2028 but missed 2029: a run of 1.
  for (std::int32_t y : {2028, 2030}) {
    SeasonOutcome s = season(5, y);
    s.conf_rank = 1;
    seasons.push_back(s);
  }
  EXPECT_EQ(of_kind<st::ConferenceRun>(stories(seasons, 2030)),
            (std::vector<st::ConferenceRun>{{4, 7}, {3, 6}, {2, 5}}));

  for (const auto& [trips, told] : {std::pair{8, true}, std::pair{7, false}}) {
    // A conference finish does not count as a tournament trip, so 2030 ends the streak and is not
    // part of it. Eight trips before it are told, seven are not.
    std::vector<SeasonOutcome> run = {season(1, 2030, F::conference)};
    for (int k = 1; k <= trips; ++k) run.push_back(season(1, 2030 - k, F::super));
    const auto over = of_kind<st::StreakOver>(stories(run, 2030));
    EXPECT_EQ(over.size(), told ? 1u : 0u);
    if (told) {
      EXPECT_EQ(over[0].trips, 8u);
    }
  }
}

TEST(SeasonStories, PreseasonNumberOneByFinish) {
  // The number says which story is due: 1 for wire to wire, 2 for the fallen favourite, 0 for
  // neither. A super or finals finish is too good for a fall and still short of the title.
  for (const auto& [finish, want] :
       std::vector<std::pair<F, int>>{{F::champion, 1}, {F::regional, 2}, {F::none, 2},
                                      {F::conference, 2}, {F::super, 0}, {F::finals, 0}}) {
    std::vector<SeasonOutcome> seasons = {season(1, 2027, finish)};
    seasons[0].preseason_rank = 1;
    const auto got = stories(seasons, 2027);
    EXPECT_EQ(of_kind<st::WireToWire>(got).size(), want == 1 ? 1u : 0u) << static_cast<int>(finish);
    const auto fell = of_kind<st::PreseasonNo1>(got);
    EXPECT_EQ(fell.size(), want == 2 ? 1u : 0u);
    if (want == 2) {
      EXPECT_EQ(fell[0].finish, finish);
    }
  }
}

TEST(SeasonStories, LongShotsWorstRankFirst) {
  std::vector<SeasonOutcome> seasons = {season(1, 2027, F::cws), season(2, 2027, F::cws),
                                        season(3, 2027, F::finals), season(4, 2027, F::cws),
                                        season(5, 2027, F::super)};
  seasons[0].rpi_rank = 31;
  seasons[1].rpi_rank = 25;
  seasons[2].rpi_rank = 40;
  seasons[4].rpi_rank = 60;  // out before the series
  // Program 4 has no RPI rank set and program 5 missed the series, so neither appears, although 60
  // would be the worst rank of all.
  EXPECT_EQ(of_kind<st::LongShot>(stories(seasons, 2027)),
            (std::vector<st::LongShot>{{3, 40, F::finals}, {1, 31, F::cws}}));
}

TEST(SeasonStories, BestRecordAndRiseTies) {
  std::vector<SeasonOutcome> seasons = {season(1, 2027), season(2, 2027), season(3, 2027),
                                        season(4, 2027)};
  seasons[0].w = 20, seasons[0].l = 5;
  seasons[1].w = 40, seasons[1].l = 10;
  seasons[2].w = 0, seasons[2].l = 0;
  seasons[2].prestige_after = 57;
  seasons[3].prestige_after = 57;
  seasons[0].prestige_after = 54;
  const auto got = stories(seasons, 2027);
  // 20-5 and 40-10 are both .800, and the larger number of wins decides. Program 3 played no games
  // and must neither win nor cause a division by zero.
  EXPECT_EQ(of_kind<st::BestRecord>(got), (std::vector<st::BestRecord>{{2, 40, 10}}));
  // Programs 3 and 4 both gain 7 and the lower id is told. A rise of 5 is the smallest that
  // counts, as the next cases show.
  EXPECT_EQ(of_kind<st::OnTheRise>(got), (std::vector<st::OnTheRise>{{3, 50, 57}}));

  std::vector<SeasonOutcome> small = {season(1, 2027)};
  small[0].prestige_after = 55;
  EXPECT_EQ(of_kind<st::OnTheRise>(stories(small, 2027)).size(), 1u);
  small[0].prestige_after = 54;
  EXPECT_TRUE(of_kind<st::OnTheRise>(stories(small, 2027)).empty());
  small[0].w = small[0].l = 0;
  EXPECT_TRUE(of_kind<st::BestRecord>(stories(small, 2027)).empty());
}

TEST(SeasonStories, SortCountsDescBreaksTiesByProgram) {
  // The largest 32-bit count must come first, which fails if the comparison negates counts or
  // treats them as signed.
  std::vector<ProgramCount> pairs = {{5, 3}, {2, 9}, {7, 3}, {1, 3}, {4, 0xFFFFFFFFu}};
  sort_counts_desc(pairs);
  EXPECT_EQ(pairs, (std::vector<ProgramCount>{{4, 0xFFFFFFFFu}, {2, 9}, {1, 3}, {5, 3}, {7, 3}}));
}

}  // namespace
}  // namespace hm::engine
