/*
 * Checks how game results turn into national ranks and conference orders. National ranks are
 * computed from a list of played games and compared with the RPI of the same list. Conference
 * orders come from a stored league plus records and RPI values written by hand, so tie-breaks can
 * be reached without playing games. Conference record leads; overall record breaks ties only while
 * promotion is off, then RPI and the lower id decide.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/save/rules_store.hpp"
#include "app/standings/results.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

// Records one game from both sides, since an entry describes a single program's result. game(g, 3,
// 9, true) adds {3, 9, true, true} and {9, 3, false, false}; the last field marks the home side.
void game(std::vector<engine::PlayedGame>& g, std::int64_t home, std::int64_t away, bool home_won) {
  g.push_back({home, away, home_won, true});
  g.push_back({away, home, !home_won, false});
}

TEST(ProgramRankMap, RanksOneToNByRpiWithLowerIdOnEqualValues) {
  EXPECT_TRUE(program_rank_map({}).empty());

  // 3 beats 9 at home and 9 beats 4 at home: 3 and 4 are mirror images apart from the
  // venue weights, 5 and 6 play only each other.
  std::vector<engine::PlayedGame> g;
  game(g, 3, 9, true);
  game(g, 9, 4, true);
  game(g, 6, 5, true);
  game(g, 5, 6, true);
  const engine::RankMap ranks = program_rank_map(g);
  const engine::RpiMap rpi = engine::rpi_map(g);
  ASSERT_EQ(ranks.size(), 5u);
  std::vector<std::uint32_t> seen;
  // The map's iteration order says nothing about rank, so the values are sorted before the check
  // that 1 to 5 each occur once.
  for (const auto& [id, rank] : ranks) seen.push_back(rank);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
  for (const auto& [a, ra] : ranks) {
    for (const auto& [b, rb] : ranks) {
      if (a == b) continue;
      const bool a_better = rpi.at(a) > rpi.at(b) || (rpi.at(a) == rpi.at(b) && a < b);
      EXPECT_EQ(ra < rb, a_better) << a << " vs " << b;
    }
  }
  // One home win and one home loss each: level RPI, so the lower id goes first.
  EXPECT_EQ(rpi.at(5), rpi.at(6));
  EXPECT_LT(ranks.at(5), ranks.at(6));
}

class ConferenceOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = test::memory_save_at_version(43);
    shape_.conference_sizes = {4, 4, 1};
    shape_.roster_size = 0;
    test::build_league(*db_, shape_);
  }
  void set_promotion(std::uint8_t k) {
    Rules r = shape_.rules;
    r.promotion = k;
    store_rules(*db_, r);
  }
  std::unique_ptr<SQLite::Database> db_;
  test::LeagueShape shape_;
};

TEST_F(ConferenceOrder, ConferenceRecordThenOverallUnlessTiersThenRpiThenId) {
  // Fields are wins, losses, conference wins and conference losses. Programs 1 and 2 are both 1-0
  // in conference, so 2-0 overall puts 2 ahead of 1-1.
  const std::unordered_map<std::int64_t, ProgramRecord> records = {
      {1, {1, 1, 1, 0}}, {2, {2, 0, 1, 0}}, {3, {0, 1, 0, 1}}};
  const engine::RpiMap rpi = {{1, 0.6}, {2, 0.4}, {6, 0.1}};

  std::vector<engine::ConferenceStanding> s = conference_members_by_standing(*db_, records, rpi);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].conference_id, 1);
  EXPECT_EQ(s[0].members, (std::vector<std::int64_t>{2, 1, 3, 4}));
  // Nobody has a record: RPI, then id (absent RPI counts as 0).
  EXPECT_EQ(s[1].members, (std::vector<std::int64_t>{6, 5, 7, 8}));
  EXPECT_EQ(s[2].conference_id, 3);
  EXPECT_EQ(s[2].members, (std::vector<std::int64_t>{9}));

  // With tiers the overall record is skipped, and RPI 0.6 against 0.4 turns 1 and 2 around.
  set_promotion(2);
  s = conference_members_by_standing(*db_, records, rpi);
  EXPECT_EQ(s[0].members, (std::vector<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(ConferenceOrder, EqualConferencePercentagesAndProgramsWithoutDecisions) {
  // 1 and 2 are both .750 in conference; 3 is 1-9; 4 has no conference decision.
  const std::unordered_map<std::int64_t, ProgramRecord> records = {
      {1, {15, 12, 3, 1}}, {2, {20, 10, 6, 2}}, {3, {10, 20, 1, 9}}, {4, {30, 0, 0, 0}}};
  const engine::RpiMap rpi = {{1, 0.7}, {2, 0.6}, {3, 0.2}, {4, 0.9}};
  // Overall, 20-10 (.667) beats 15-12 (.556), so 2 leads 1. Program 4 comes last despite 30-0 and
  // the best RPI, because conference results count first and it has none.
  EXPECT_EQ(conference_members_by_standing(*db_, records, rpi)[0].members,
            (std::vector<std::int64_t>{2, 1, 3, 4}));
  set_promotion(1);
  EXPECT_EQ(conference_members_by_standing(*db_, records, rpi)[0].members,
            (std::vector<std::int64_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace hm::app
