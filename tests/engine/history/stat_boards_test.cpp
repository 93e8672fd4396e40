/*
 * Checks the stat catalogue and the leader boards ranked from it. The formula tests find a
 * definition through stat() and run it through value(), where an empty optional means the line
 * earns no such stat. The board tests build lines with hitter(), rank them with rank_stat_board
 * and read the result through players_of(), because a ranked entry holds an index into the input
 * list.
 */
#include "engine/history/stat_boards.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/history/stat_definitions.hpp"

namespace hm::engine {
namespace {

// A key alone is ambiguous, since WAR is listed once for batting and once for pitching, so the
// side is part of the lookup. An unknown key throws and fails the test.
const StatDefinition& stat(std::string_view key, bool pitching) {
  for (const StatDefinition& s : stat_definitions) {
    if (s.key == key && s.pitching == pitching) return s;
  }
  throw std::runtime_error("no stat " + std::string(key));
}

std::optional<double> value(std::string_view key, bool pitching, const BattingLine& b,
                            const PitchingLine& p = {}, const PlayerValue& v = {}) {
  return stat(key, pitching).value_fn(b, p, v);
}

TEST(StatDefinitions, CatalogueHasEighteenBattingThenTwelvePitching) {
  ASSERT_EQ(stat_definitions.size(), 30u);
  for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(stat_definitions[i].pitching, i >= 18) << i;
  EXPECT_EQ(stat_definitions[0].key, "WAR");
  EXPECT_EQ(stat_definitions[18].key, "WAR");
  EXPECT_EQ(stat_definitions[29].format, "ip");
}

TEST(StatDefinitions, AllWalksLineHasOnlyThePlateAppearanceRates) {
  BattingLine walks;
  // Four walks in four plate appearances leave no at-bats to divide by, while 0 strikeouts in 4 is
  // a real 0.
  walks.pa = walks.bb = 4;
  for (const char* key : {"AVG", "SLG", "OPS", "ISO", "BABIP", "HR"}) {
    EXPECT_FALSE(value(key, false, walks)) << key;
  }
  EXPECT_EQ(value("OBP", false, walks), 1.0);
  EXPECT_EQ(value("BB%", false, walks), 1.0);
  EXPECT_EQ(value("K%", false, walks), 0.0);
  EXPECT_EQ(value("WAR", false, walks, {}, PlayerValue{.war = -0.4}), -0.4);
}

TEST(StatDefinitions, BattingFormulas) {
  BattingLine b;
  // The 12 hits are 6 singles, 3 doubles, 1 triple and 2 home runs, so 6 + 6 + 3 + 8 = 23 total
  // bases. OBP is (12 + 6 + 2) / (40 + 6 + 2 + 2), and BABIP is (12 - 2) / (40 - 10 - 2 + 2).
  b.pa = 50, b.ab = 40, b.h = 12, b.doubles = 3, b.triples = 1, b.hr = 2, b.bb = 6, b.hbp = 2,
  b.sf = 2, b.so = 10;
  EXPECT_DOUBLE_EQ(*value("AVG", false, b), 0.3);
  EXPECT_DOUBLE_EQ(*value("OBP", false, b), 20.0 / 50.0);
  EXPECT_DOUBLE_EQ(*value("SLG", false, b), 23.0 / 40.0);
  EXPECT_DOUBLE_EQ(*value("OPS", false, b), 23.0 / 40.0 + 0.4);
  EXPECT_DOUBLE_EQ(*value("ISO", false, b), 11.0 / 40.0);
  EXPECT_DOUBLE_EQ(*value("BABIP", false, b), 10.0 / 30.0);
  // Denominator exactly zero, then more home runs than hits in hand-edited data.
  BattingLine odd;
  odd.ab = 3, odd.so = 2, odd.hr = 1, odd.h = 1;
  EXPECT_FALSE(value("BABIP", false, odd));
  // The denominator is now 5 - 2 - 1 = 2 and the numerator 0 - 1, so the expected 0 shows a floor
  // in place of -0.5.
  odd.ab = 5, odd.h = 0;
  EXPECT_EQ(value("BABIP", false, odd), 0.0);
  // Runs values need a plate appearance and a value other than 0; negatives rank.
  EXPECT_EQ(value("Fld", false, b, {}, PlayerValue{.fielding_runs = -1.5}), -1.5);
  EXPECT_FALSE(value("Arm", false, b, {}, PlayerValue{}));
  EXPECT_FALSE(value("Frm", false, BattingLine{}, {}, PlayerValue{.framing_runs = 2}));
}

TEST(StatDefinitions, PitchingFormulas) {
  PitchingLine p;
  // 54 outs are 18 innings. fip_base is 55.8 here, and dividing it by 18 gives back the 3.1 that
  // is added to (13 * 2 + 3 * (5 + 1) - 2 * 20) / 18.
  p.outs = 54, p.er = 6, p.h = 15, p.bb = 5, p.so = 20, p.hr = 2, p.hbp = 1, p.fip_base = 54 * 3.1 / 3.0;
  EXPECT_DOUBLE_EQ(*value("ERA", true, {}, p), 3.0);
  EXPECT_DOUBLE_EQ(*value("WHIP", true, {}, p), 20.0 / 18.0);
  EXPECT_DOUBLE_EQ(*value("K/9", true, {}, p), 10.0);
  EXPECT_DOUBLE_EQ(*value("FIP", true, {}, p), (26.0 + 18.0 - 40.0) / 18.0 + 3.1);
  EXPECT_DOUBLE_EQ(*value("K/BB", true, {}, p), 4.0);
  // The value is the count of outs, not 18 innings.
  EXPECT_EQ(value("IP", true, {}, p), 54.0);
  PitchingLine no_walks = p;
  no_walks.bb = 0;
  EXPECT_FALSE(value("K/BB", true, {}, no_walks));
  PitchingLine no_outs;
  no_outs.w = 1, no_outs.sv = 1;
  EXPECT_EQ(value("W", true, {}, no_outs), 1.0);
  EXPECT_EQ(value("SV", true, {}, no_outs), 1.0);
  for (const char* key : {"WAR", "ERA", "FIP", "WHIP", "K/9", "IP"}) {
    EXPECT_FALSE(value(key, true, {}, no_outs)) << key;
  }
}

// Each hit is a home run and each plate appearance an at-bat, so AVG is hr / pa. The rate minimums
// travel on the line itself.
LeaderLine hitter(std::int64_t player, std::uint32_t hr, std::uint32_t pa = 100,
                  std::int64_t first = 2027) {
  LeaderLine l;
  l.player_id = player;
  l.program_id = 1;
  l.first_season = l.last_season = first;
  l.batting.pa = l.batting.ab = pa;
  l.batting.h = l.batting.hr = hr;
  l.min_pa = 100;
  l.min_outs = 150;
  return l;
}

std::vector<std::int64_t> players_of(const std::vector<LeaderLine>& lines,
                                     const std::vector<RankedLine>& board) {
  std::vector<std::int64_t> out;
  for (const RankedLine& r : board) out.push_back(lines[r.line].player_id);
  return out;
}

TEST(StatBoards, CompetitionRanksAndTieOrder) {
  const std::vector<LeaderLine> lines = {hitter(4, 9), hitter(3, 9), hitter(9, 5), hitter(1, 9),
                                         hitter(2, 7), hitter(5, 0)};
  // Player 5 has no home runs and is left off. Three players share rank 1, so the next rank is 4.
  const auto board = rank_stat_board(lines, stat("HR", false), true);
  EXPECT_EQ(players_of(lines, board), (std::vector<std::int64_t>{1, 3, 4, 2, 9}));
  std::vector<std::uint64_t> ranks;
  for (const RankedLine& r : board) ranks.push_back(r.rank);
  EXPECT_EQ(ranks, (std::vector<std::uint64_t>{1, 1, 1, 4, 5}));
}

TEST(StatBoards, TopTenKeepsTheLowerPlayerIdOnATieAtTheCut) {
  std::vector<LeaderLine> lines;
  // Ids are added from 12 down to 1, so keeping input order on a tie would wrongly put 12 in tenth
  // place.
  for (std::int64_t p = 12; p >= 1; --p) lines.push_back(hitter(p, static_cast<std::uint32_t>(p <= 9 ? 30 - p : 5)));
  // Players 10, 11 and 12 tie at 5 home runs for the tenth place.
  const auto top = rank_stat_board(lines, stat("HR", false), true);
  ASSERT_EQ(top.size(), 10u);
  EXPECT_EQ(lines[top[9].line].player_id, 10);
  EXPECT_EQ(top[9].rank, 10u);
  EXPECT_EQ(rank_stat_board(lines, stat("HR", false), false).size(), 12u);
}

TEST(StatBoards, RateMinimumsAndLowerIsBetter) {
  // The averages are 3/99, 1/100 and 2/120, so player 1 would lead if the minimum did not apply.
  std::vector<LeaderLine> lines = {hitter(1, 3, 99), hitter(2, 1, 100), hitter(3, 2, 120)};
  // 99 plate appearances miss the 100 needed for a rate but count for home runs.
  EXPECT_EQ(players_of(lines, rank_stat_board(lines, stat("AVG", false), true)),
            (std::vector<std::int64_t>{3, 2}));
  EXPECT_EQ(players_of(lines, rank_stat_board(lines, stat("HR", false), true)),
            (std::vector<std::int64_t>{1, 3, 2}));

  for (LeaderLine& l : lines) l.pitching.outs = 150, l.pitching.so = 5;
  // Player 3 keeps 0 earned runs and would lead the ERA board, so its absence there proves the
  // minimum. Exactly 150 outs is enough.
  lines[0].pitching.er = 1;
  lines[1].pitching.er = 9;
  lines[2].pitching.outs = 149;  // under the minimum of 150: not on ERA, still on strikeouts
  EXPECT_EQ(players_of(lines, rank_stat_board(lines, stat("ERA", true), true)),
            (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(rank_stat_board(lines, stat("SO", true), true).size(), 3u);
}

TEST(StatBoards, OnePlayersEqualSeasonsComeEarlierSeasonFirst) {
  const std::vector<LeaderLine> lines = {hitter(7, 20, 100, 2030), hitter(7, 20, 100, 2028)};
  const auto board = rank_stat_board(lines, stat("HR", false), true);
  EXPECT_EQ(lines[board[0].line].first_season, 2028);
  EXPECT_EQ(board[1].rank, 1u);
}

TEST(StatBoards, YearsText) {
  EXPECT_EQ(leader_years(2029, 2029), "2029");
  // The escape takes exactly four hex digits, so this is an en dash followed by 30.
  EXPECT_EQ(leader_years(2027, 2030), "2027\u201330");
  EXPECT_EQ(leader_years(2027, 2031), "2027\u201331");
  EXPECT_EQ(leader_years(2099, 2100), "2099\u201300");
  EXPECT_EQ(leader_years(2101, 2105), "2101\u201305");
}

}  // namespace
}  // namespace hm::engine
