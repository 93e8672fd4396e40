/*
 * Checks how a player's seasons are condensed into the record shown for a face: honor counts,
 * titles, trips and the best season. Each test builds seasons by value with one helper and passes
 * them through another, which hands face_record the list of pointers it takes. The two halves of
 * the record follow different rules: honors count from every season, while titles, trips and the
 * best finish need a played one.
 */
#include <gtest/gtest.h>

#include "engine/rushmore/face_record.hpp"

namespace hm::engine {
namespace {

RushmoreSeason season(std::int64_t year, SeasonFinish finish, bool played = true,
                      std::vector<RushmoreHonor> honors = {}) {
  RushmoreSeason s;
  s.year = year;
  s.finish = finish;
  s.played = played;
  s.honors = std::move(honors);
  return s;
}

// The pointers refer to the caller's vector, which must stay alive and unresized during the call.
FaceRecord record_of(const std::vector<RushmoreSeason>& seasons) {
  std::vector<const RushmoreSeason*> ptrs;
  for (const RushmoreSeason& s : seasons) ptrs.push_back(&s);
  return face_record(ptrs);
}

TEST(FaceRecord, HonorsAreCountedInTheFixedOrderFromEverySeason) {
  const RushmoreHonor conf_poy{false, AwardKind::player_of_year, 0};
  const RushmoreHonor aa2{true, AwardKind::all_american, 2};
  const RushmoreHonor aa1{true, AwardKind::all_american, 1};
  const RushmoreHonor all_conf{false, AwardKind::all_conference, 1};
  const RushmoreHonor nat_all_conf{true, AwardKind::all_conference, 1};  // not a listed pair
  // The first season is unplayed, yet its honors count. The conference player of the year is met
  // first but listed second, so the order is not that of appearance, and first and second team
  // All-American merge into one count of 2.
  const FaceRecord r = record_of({season(2027, SeasonFinish::none, false, {conf_poy, aa2, nat_all_conf}),
                                  season(2028, SeasonFinish::none, true, {aa1, all_conf})});
  const std::vector<HonorCount> expected = {{AwardKind::all_american, true, 2},
                                            {AwardKind::player_of_year, false, 1},
                                            {AwardKind::all_conference, false, 1}};
  EXPECT_EQ(r.honors, expected);
}

TEST(FaceRecord, TitlesTripsAndTheBestSeasonCountPlayedSeasonsOnly) {
  struct Case {
    const char* name;
    std::vector<RushmoreSeason> seasons;
    std::uint32_t titles, omaha;
    SeasonFinish best;
    std::optional<std::int64_t> best_year;
  };
  // A title is also a trip, so a champion and a cws season give one title and two trips, while a
  // super season gives none. The tied titles are listed with 2029 first, so keeping the last one
  // seen would wrongly give 2027.
  const Case cases[] = {
      {"no season", {}, 0, 0, SeasonFinish::none, std::nullopt},
      {"conference level has no best year",
       {season(2027, SeasonFinish::conference), season(2028, SeasonFinish::none)},
       0, 0, SeasonFinish::conference, std::nullopt},
      {"one title", {season(2027, SeasonFinish::champion), season(2028, SeasonFinish::cws)}, 1, 2,
       SeasonFinish::champion, 2027},
      {"two titles: the later", {season(2029, SeasonFinish::champion), season(2027, SeasonFinish::champion)}, 2, 2,
       SeasonFinish::champion, 2029},
      {"an unplayed title counts for nothing",
       {season(2027, SeasonFinish::champion, false), season(2028, SeasonFinish::regional)},
       0, 0, SeasonFinish::regional, 2028},
      {"finals and cws are trips", {season(2027, SeasonFinish::finals), season(2028, SeasonFinish::super)}, 0, 1,
       SeasonFinish::finals, 2027},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FaceRecord r = record_of(c.seasons);
    EXPECT_EQ(r.titles, c.titles);
    EXPECT_EQ(r.omaha, c.omaha);
    EXPECT_EQ(r.best_finish, c.best);
    EXPECT_EQ(r.best_year, c.best_year);
  }
}

}  // namespace
}  // namespace hm::engine
