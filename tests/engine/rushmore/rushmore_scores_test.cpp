/*
 * Checks how careers become ranked candidate lists for the nation, each conference and each
 * program. Tests describe seasons as short rows, careers_of expands them into seasons and players,
 * and select_rushmore_faces returns a map from scope to list. The cases cover the point tables,
 * which careers are finished, how seasons are split between scopes, and how scores are scaled and
 * ordered. The last test holds the single-scope function to the same lists, so the two ways of
 * selecting cannot drift apart.
 */
#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/rushmore/rushmore_scores.hpp"

namespace hm::engine {
namespace {

using Kind = Scope::Kind;

// The national scope has a single list, so its id is fixed at 0.
constexpr Scope kNation{Kind::national, 0};

// One season of one player, with defaults that let a test name only the fields it is about. Rows
// that leave out program and conference share program 1 and conference 1.
struct Row {
  std::int64_t player = 0, year = 0, program = 1, conference = 1;
  double war = 0.0;
  bool played = true;
  SeasonFinish finish = SeasonFinish::none;
  bool title = false;
  std::vector<RushmoreHonor> honors{};
};

// Builds seasons in row order, without sorting, and one player entry per distinct id. The default
// class of 2020 makes everyone a senior by 2024, before any season used here, so careers count as
// finished unless a test changes the class.
RushmoreCareers careers_of(const std::vector<Row>& rows, std::int64_t hs_class = 2020) {
  RushmoreCareers c;
  for (const Row& r : rows) {
    RushmoreSeason s;
    s.player_id = r.player;
    s.year = r.year;
    s.program_id = r.program;
    s.conference_id = r.conference;
    s.war = r.war;
    s.played = r.played;
    s.finish = r.finish;
    s.conference_title = r.title;
    s.honors = r.honors;
    c.seasons.push_back(s);
    RushmorePlayer& p = c.players[r.player];
    p.hs_class = hs_class;
    // Rows may come in any order, so the last year is a running maximum.
    p.last_year = std::max(p.last_year, r.year);
  }
  return c;
}

// Returns null when the player is not listed. The pointer goes into the given list, so with a
// temporary list it is good only within the same full expression.
const RushmoreCandidate* find(const std::vector<RushmoreCandidate>& list, std::int64_t player) {
  for (const RushmoreCandidate& c : list) {
    if (c.player_id == player) return &c;
  }
  return nullptr;
}

TEST(RushmoreScores, HonorAndFinishPointsFollowTheirTables) {
  struct Case {
    AwardKind kind;
    bool national;
    std::int64_t team;
    double points;
  };
  // The team number matters only for All-Americans: first team 6, second 4 and any other 3, as
  // team 7 shows. All-conference gives 2 whether or not the national flag is set.
  const Case cases[] = {
      {AwardKind::player_of_year, true, 0, 10},  {AwardKind::player_of_year, false, 0, 4},
      {AwardKind::pitcher_of_year, true, 0, 10}, {AwardKind::pitcher_of_year, false, 0, 4},
      {AwardKind::freshman_of_year, true, 0, 4}, {AwardKind::freshman_of_year, false, 0, 2},
      {AwardKind::all_american, true, 1, 6},     {AwardKind::all_american, true, 2, 4},
      {AwardKind::all_american, false, 3, 3},    {AwardKind::all_american, true, 7, 3},
      {AwardKind::all_conference, false, 1, 2},  {AwardKind::all_conference, true, 2, 2},
      {AwardKind::gold_glove, true, 0, 3},       {AwardKind::gold_glove, false, 0, 1},
      {AwardKind::silver_slugger, true, 0, 3},   {AwardKind::silver_slugger, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(award_kind_text(c.kind)) + (c.national ? " national" : " conference"));
    EXPECT_EQ(honor_points({c.national, c.kind, c.team}), c.points);
  }
  // Indexed by the numeric value of the finish, so this array needs one entry per value in the
  // same order. The loop runs to kSeasonFinishCount and would read past the end if a finish were
  // added without its points.
  const double finishes[] = {0, 0, 2, 3, 5, 7, 10};
  for (std::size_t f = 0; f < kSeasonFinishCount; ++f) {
    EXPECT_EQ(finish_points(static_cast<SeasonFinish>(f)), finishes[f]) << f;
  }
}

// A career is over as of a year once the player's last season is no later and he is a
// senior by then or has departed.
TEST(RushmoreScores, OnlyFinishedCareersAsOfTheYearAreCandidates) {
  RushmoreCareers c = careers_of({{.player = 1, .year = 2027, .war = 3},
                                  {.player = 1, .year = 2028, .war = 3},
                                  {.player = 2, .year = 2027, .war = 9},
                                  {.player = 3, .year = 2027, .war = 2},
                                  {.player = 3, .year = 2029, .war = 2}});
  c.players[1].hs_class = 2024;  // a senior in 2028
  c.players[2].hs_class = 2025;  // a junior in 2028, still rostered
  c.players[3].hs_class = 2026;
  c.players[3].departed = true;

  // The subscript creates an empty list when no candidate made the national scope, so 2027 gives
  // size 0 rather than an error. The list is returned by value and outlives the temporary
  // selection.
  auto nation = [&](std::int64_t year) { return select_rushmore_faces(c.seasons, c.players, year)[kNation]; };
  EXPECT_EQ(nation(2027).size(), 0u);
  ASSERT_EQ(nation(2028).size(), 1u);
  EXPECT_EQ(nation(2028)[0].player_id, 1);
  // Departed now, but his last season (2029) is later than 2028.
  EXPECT_EQ(find(nation(2028), 3), nullptr);
  // The class of 2025 becomes senior in 2029, four years on. Player 3, class of 2026, would not be
  // one until 2030 and is here only because he departed.
  ASSERT_NE(find(nation(2029), 2), nullptr);
  EXPECT_NE(find(nation(2029), 3), nullptr);
  // Seasons after the year never count.
  EXPECT_EQ(find(nation(2028), 1)->seasons, 2u);
}

// Seasons come in the stored order from a load, in any order from elsewhere; players whose
// careers go on sit between finished ones either way.
TEST(RushmoreScores, SeasonsInAnyOrderMakeTheSameSelection) {
  // Player 3's two seasons are separated by rows of others, including player 2, who is not
  // finished. Grouping only neighbouring rows would split his career or attach his seasons to
  // someone else.
  RushmoreCareers c = careers_of({{.player = 3, .year = 2028, .program = 2, .war = 4},
                                  {.player = 1, .year = 2027, .war = 3},
                                  {.player = 2, .year = 2028, .war = 9},
                                  {.player = 3, .year = 2027, .program = 1, .war = 1},
                                  {.player = 1, .year = 2028, .war = 2, .honors = {{true, AwardKind::gold_glove, 0}}},
                                  {.player = 2, .year = 2027, .war = 8},
                                  {.player = 4, .year = 2028, .program = 2, .war = 5}});
  c.players[2].hs_class = 2026;  // still playing in 2028
  RushmoreCareers sorted = c;
  std::sort(sorted.seasons.begin(), sorted.seasons.end(), [](const RushmoreSeason& a, const RushmoreSeason& b) {
    return std::tie(a.player_id, a.year, a.program_id) < std::tie(b.player_id, b.year, b.program_id);
  });
  const RushmoreSelection expected = select_rushmore_faces(sorted.seasons, sorted.players, 2028);
  // Exact equality is fair here because the WAR values are whole numbers, so their sums do not
  // depend on the order of addition.
  EXPECT_EQ(select_rushmore_faces(c.seasons, c.players, 2028), expected);
  ASSERT_EQ(expected.at(kNation).size(), 3u);
  EXPECT_EQ(find(expected.at(kNation), 2), nullptr);
  EXPECT_EQ(find(expected.at(kNation), 3)->seasons, 2u);
  // Only his 2028 season was with program 2; the 2027 one belongs to program 1.
  EXPECT_EQ(find(expected.at({Kind::program, 2}), 3)->seasons, 1u);
}

TEST(RushmoreScores, AMoverIsACandidateOfEachScopeWithThatScopesSeasonsOnly) {
  const RushmoreCareers c = careers_of({{.player = 5, .year = 2026, .program = 1, .conference = 1, .war = 1.5},
                                        {.player = 5, .year = 2027, .program = 3, .conference = 2, .war = 1.5},
                                        {.player = 5, .year = 2027, .program = 4, .conference = 2, .war = 0.5}});
  const RushmoreSelection s = select_rushmore_faces(c.seasons, c.players, 2027);
  const RushmoreCandidate& nation = s.at(kNation)[0];
  // Seasons are counted per program, not per calendar year: 2027 was split between programs 3 and
  // 4, so two years make three seasons.
  EXPECT_EQ(nation.seasons, 3u);
  EXPECT_DOUBLE_EQ(nation.war, 3.5);
  EXPECT_EQ(nation.first_year, 2026);
  EXPECT_EQ(nation.last_year, 2027);
  EXPECT_EQ(nation.program_id, 4);  // of two seasons in his last year, the larger program id
  EXPECT_TRUE(qualified(nation));
  const RushmoreCandidate& west = s.at({Kind::conference, 2})[0];
  EXPECT_EQ(west.seasons, 2u);
  EXPECT_DOUBLE_EQ(west.war, 2.0);
  EXPECT_EQ(west.first_year, 2027);
  for (std::int64_t program : {1, 3, 4}) {
    // Each stint alone has one season and at most 1.5 WAR, so a player can qualify nationally and
    // in none of his programs.
    const RushmoreCandidate& own = s.at({Kind::program, program})[0];
    EXPECT_EQ(own.seasons, 1u) << program;
    EXPECT_EQ(own.program_id, program);
    EXPECT_FALSE(qualified(own));
  }
  EXPECT_EQ(s.size(), 6u);
  // Scopes come national first, then conferences, then programs, each by id.
  std::vector<Scope> order;
  for (const auto& entry : s) order.push_back(entry.first);
  const std::vector<Scope> expected = {kNation, {Kind::conference, 1}, {Kind::conference, 2},
                                       {Kind::program, 1}, {Kind::program, 3}, {Kind::program, 4}};
  EXPECT_EQ(order, expected);
}

TEST(RushmoreScores, QualificationNeedsTwoSeasonsAndThreeWins) {
  // Both limits are inclusive and both must be met: 2.999 WAR fails with enough seasons, and 9.0
  // WAR fails with one.
  EXPECT_TRUE(qualified(2, 3.0));
  EXPECT_FALSE(qualified(2, 2.999));
  EXPECT_FALSE(qualified(1, 9.0));
  EXPECT_TRUE(qualified(5, 3.5));
}

// Scores are shares of the scope's best in each measure: 60% WAR, 30% honors, 10% titles.
TEST(RushmoreScores, ScoresWeighEachMeasureAgainstTheScopesBest) {
  const RushmoreHonor poy{true, AwardKind::player_of_year, 0};
  const RushmoreHonor aa1{true, AwardKind::all_american, 1};
  const RushmoreCareers c = careers_of({
      {.player = 1, .year = 2027, .war = 8.0, .finish = SeasonFinish::champion, .title = true, .honors = {poy, aa1}},
      {.player = 2, .year = 2027, .war = 4.0, .finish = SeasonFinish::regional},
      // 99 plate appearances and 44 outs: no title points, though the program won it all.
      {.player = 3, .year = 2027, .war = 2.0, .played = false, .finish = SeasonFinish::champion, .title = true,
       .honors = {aa1}},
      {.player = 4, .year = 2027, .war = -1.0},
  });
  // The scope's bests all belong to player 1: 8.0 WAR, 10 + 6 = 16 honor points, and 10 for the
  // championship plus 1 for the conference title, 11 title points. Every other share is measured
  // against these.
  const auto list = select_rushmore_faces(c.seasons, c.players, 2027).at(kNation);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_DOUBLE_EQ(find(list, 1)->honor_points, 16.0);
  EXPECT_DOUBLE_EQ(find(list, 1)->title_points, 11.0);
  EXPECT_DOUBLE_EQ(find(list, 3)->title_points, 0.0);
  EXPECT_DOUBLE_EQ(find(list, 1)->score, 1.0);
  EXPECT_DOUBLE_EQ(find(list, 2)->score, 0.6 * 4.0 / 8.0 + 0.1 * 2.0 / 11.0);
  // An unplayed season loses its title points but keeps its WAR and honors: 0.15 + 0.1125 =
  // 0.2625, below player 2's 0.318.
  EXPECT_DOUBLE_EQ(find(list, 3)->score, 0.6 * 2.0 / 8.0 + 0.3 * 6.0 / 16.0);
  // Negative WAR counts as a share of zero, so it cannot pull a score below 0.
  EXPECT_DOUBLE_EQ(find(list, 4)->score, 0.0);
  EXPECT_EQ(list[0].player_id, 1);
  EXPECT_EQ(list[3].player_id, 4);
}

TEST(RushmoreScores, WithoutPositiveWarScoresComeFromHonorsAndTitlesAndTiesGoToTheLowerId) {
  const RushmoreHonor gg{false, AwardKind::gold_glove, 0};
  const RushmoreCareers c = careers_of({{.player = 9, .year = 2027, .war = -0.5, .honors = {gg}},
                                        {.player = 7, .year = 2027, .war = 0.0, .honors = {gg}},
                                        {.player = 8, .year = 2027, .war = -2.0}});
  // The best WAR is 0.0 and the best title points are 0, so neither can serve as a divisor; both
  // measures must contribute nothing. One conference gold glove is the best honor total, which
  // gives players 7 and 9 the full 0.3 each.
  const auto list = select_rushmore_faces(c.seasons, c.players, 2027).at(kNation);
  ASSERT_EQ(list.size(), 3u);
  // Player 9 comes first in the rows, so a stable sort by score alone would leave him ahead.
  EXPECT_EQ(list[0].player_id, 7);
  EXPECT_EQ(list[1].player_id, 9);
  EXPECT_DOUBLE_EQ(list[0].score, 0.3);
  EXPECT_DOUBLE_EQ(list[1].score, 0.3);
  EXPECT_EQ(list[2].player_id, 8);
  EXPECT_DOUBLE_EQ(list[2].score, 0.0);
}

TEST(RushmoreScores, OneScopesListEqualsItsListInTheWholeSelection) {
  const RushmoreCareers c = careers_of({{.player = 1, .year = 2026, .program = 1, .conference = 1, .war = 2},
                                        {.player = 1, .year = 2027, .program = 2, .conference = 1, .war = 3},
                                        {.player = 2, .year = 2027, .program = 3, .conference = 2, .war = 6},
                                        {.player = 3, .year = 2027, .program = 1, .conference = 1, .war = 1,
                                         .finish = SeasonFinish::cws}});
  const RushmoreSelection all = select_rushmore_faces(c.seasons, c.players, 2027);
  for (const auto& [scope, list] : all) {
    // A scoped enum cannot be streamed directly, hence the cast in the failure message.
    EXPECT_EQ(rushmore_candidates_for_scope(c, 2027, scope), list) << static_cast<int>(scope.kind) << " " << scope.id;
  }
  // No year and a scope nobody played in both give an empty list, not an error.
  EXPECT_TRUE(rushmore_candidates_for_scope(c, std::nullopt, kNation).empty());
  EXPECT_TRUE(rushmore_candidates_for_scope(c, 2027, {Kind::program, 99}).empty());
}

}  // namespace
}  // namespace hm::engine
