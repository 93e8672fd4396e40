#include "engine/stats/award_selection.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace hm::engine {
namespace {

using P = Position;

// A hitter whose value grows with `hr` (500 PA, no fielding unless given), or a pitcher
// allowing 2 runs per 27 outs.
AwardCandidate hitter(std::int64_t id, std::int64_t conference, P position, std::uint32_t hr,
                      std::uint32_t pa = 500) {
  AwardCandidate c;
  c.player_id = id;
  c.program_id = id * 10;
  c.conference_id = conference;
  c.position = position;
  c.season.position = position;
  c.season.batting.pa = pa;
  c.season.batting.ab = pa;
  c.season.batting.h = pa / 4 + hr;
  c.season.batting.hr = hr;
  return c;
}

AwardCandidate pitcher(std::int64_t id, std::int64_t conference, P position, std::uint32_t outs) {
  AwardCandidate c;
  c.player_id = id;
  c.program_id = id * 10;
  c.conference_id = conference;
  c.position = position;
  c.season.position = position;
  c.season.pitching.g = position == P::SP ? 10 : 30;
  c.season.pitching.gs = position == P::SP ? 10 : 0;
  c.season.pitching.outs = outs;
  c.season.pitching.r = outs * 2 / 27;
  return c;
}

std::vector<std::int64_t> ids(const RankedList& list) {
  std::vector<std::int64_t> out;
  for (const RankedCandidate& r : list) out.push_back(r.candidate->player_id);
  return out;
}

std::vector<AwardPick> of_kind(const std::vector<AwardPick>& picks, AwardKind kind,
                               std::optional<std::int64_t> scope) {
  std::vector<AwardPick> out;
  for (const AwardPick& p : picks) {
    if (p.kind == kind && p.conference == scope) out.push_back(p);
  }
  return out;
}

TEST(AwardSelection, AnEmptyYearChoosesNothing) {
  EXPECT_TRUE(choose_award_picks({}).empty());
  EXPECT_TRUE(choose_finalist_picks({}).empty());
  EXPECT_TRUE(select_awards({}).empty());
}

TEST(AwardSelection, OnlyQualifiedCandidatesAreRankedBestFirst) {
  const std::vector<AwardCandidate> cs = {
      hitter(5, 1, P::SS, 20), hitter(3, 1, P::SS, 20),  // equal value: lower id first
      hitter(4, 1, P::SS, 30), hitter(6, 1, P::B1, 40, 99),  // 99 PA
      pitcher(7, 1, P::RP, 44), pitcher(8, 1, P::RP, 45),
      pitcher(9, 1, P::SP, 119), pitcher(10, 1, P::SP, 120),
  };
  AwardCandidate two_way = pitcher(11, 1, P::DH, 300);  // judged at DH: needs the PA
  two_way.season.batting.pa = 50;
  std::vector<AwardCandidate> all = cs;
  all.push_back(two_way);
  const RankedList ranked = rank_award_candidates(all);
  std::vector<std::int64_t> got = ids(ranked);
  EXPECT_EQ(std::set<std::int64_t>(got.begin(), got.end()), (std::set<std::int64_t>{3, 4, 5, 8, 10}));
  const auto at = [&](std::int64_t id) { return std::find(got.begin(), got.end(), id) - got.begin(); };
  EXPECT_LT(at(4), at(3));
  EXPECT_EQ(at(3) + 1, at(5));
  EXPECT_TRUE(std::is_sorted(ranked.begin(), ranked.end(),
                             [](const RankedCandidate& a, const RankedCandidate& b) { return a.value > b.value; }));
}

TEST(AwardSelection, AllAmericanTeamsShareNoPlayerAndTheDhTakesTheBestLeft) {
  std::vector<AwardCandidate> cs;
  // Four catchers, the best hitters of the year, and one player at each other position.
  for (std::int64_t i = 0; i < 4; ++i) cs.push_back(hitter(1 + i, 1, P::C, 40 - i));
  const P others[] = {P::B1, P::B2, P::SS, P::B3, P::LF, P::CF, P::RF};
  for (std::int64_t i = 0; i < 7; ++i) cs.push_back(hitter(10 + i, 1, others[i], 10));
  // Outs in multiples of 27 at the league's own rate: more outs, more value.
  for (std::int64_t i = 0; i < 5; ++i) cs.push_back(pitcher(20 + i, 1, P::SP, 270 + 27 * static_cast<std::uint32_t>(i)));
  const std::vector<AwardPick> picks = choose_award_picks(cs);
  const std::vector<AwardPick> aa = of_kind(picks, AwardKind::all_american, std::nullopt);
  std::set<std::int64_t> seen;
  for (const AwardPick& p : aa) EXPECT_TRUE(seen.insert(p.player_id).second) << p.player_id;
  // Team 1: catcher 1 at C, catcher 2 at DH; team 2: catcher 3 at C, catcher 4 at DH.
  const auto slot_of = [&](std::int64_t id) {
    for (const AwardPick& p : aa) {
      if (p.player_id == id) return std::make_pair(p.team, p.slot);
    }
    return std::make_pair(std::uint8_t{0}, std::optional<AwardSlot>());
  };
  EXPECT_EQ(slot_of(1), std::make_pair(std::uint8_t{1}, std::optional(AwardSlot::C)));
  EXPECT_EQ(slot_of(2), std::make_pair(std::uint8_t{1}, std::optional(AwardSlot::DH)));
  EXPECT_EQ(slot_of(3), std::make_pair(std::uint8_t{2}, std::optional(AwardSlot::C)));
  EXPECT_EQ(slot_of(4), std::make_pair(std::uint8_t{2}, std::optional(AwardSlot::DH)));
  // Team 1 holds the four best starters, team 2 the fifth; team 3 has nobody left.
  EXPECT_EQ(std::count_if(aa.begin(), aa.end(), [](const AwardPick& p) { return p.team == 3; }), 0);
  EXPECT_EQ(slot_of(20).first, 2);
  // The first picks of the year are the three national single awards.
  ASSERT_GE(picks.size(), 3u);
  EXPECT_EQ(picks[0], (AwardPick{std::nullopt, 1, 10, AwardKind::player_of_year, std::nullopt, 1}));
  EXPECT_EQ(picks[1].kind, AwardKind::pitcher_of_year);
  EXPECT_EQ(picks[1].player_id, 24);
}

TEST(AwardSelection, ConferencesGetWhatTheirOwnCandidatesAllow) {
  std::vector<AwardCandidate> cs = {hitter(1, 2, P::SS, 20), hitter(2, 2, P::CF, 25),
                                    pitcher(3, 1, P::RP, 108), pitcher(4, 1, P::RP, 81),
                                    hitter(5, 1, P::LF, 5)};
  cs[0].freshman = true;
  cs[2].freshman = true;
  const std::vector<AwardPick> picks = choose_award_picks(cs);
  // Conference 2 has no qualified pitcher.
  EXPECT_TRUE(of_kind(picks, AwardKind::pitcher_of_year, 2).empty());
  ASSERT_EQ(of_kind(picks, AwardKind::player_of_year, 2).size(), 1u);
  EXPECT_EQ(of_kind(picks, AwardKind::player_of_year, 2)[0].player_id, 2);
  EXPECT_EQ(of_kind(picks, AwardKind::freshman_of_year, 2)[0].player_id, 1);
  // A freshman can win both awards of his scope.
  EXPECT_EQ(of_kind(picks, AwardKind::pitcher_of_year, 1)[0].player_id, 3);
  EXPECT_EQ(of_kind(picks, AwardKind::freshman_of_year, 1)[0].player_id, 3);
  // Conference 1 before conference 2, single awards before the team.
  std::vector<std::optional<std::int64_t>> scopes;
  for (const AwardPick& p : picks) {
    if (p.kind == AwardKind::gold_glove || p.kind == AwardKind::silver_slugger) break;
    if (scopes.empty() || scopes.back() != p.conference) scopes.push_back(p.conference);
  }
  EXPECT_EQ(scopes, (std::vector<std::optional<std::int64_t>>{std::nullopt, 1, 2}));

  std::vector<AwardFinalistPick> finalists = choose_finalist_picks(cs);
  const auto count = [&](AwardKind k, std::optional<std::int64_t> scope) {
    return std::count_if(finalists.begin(), finalists.end(), [&](const AwardFinalistPick& f) {
      return f.kind == k && f.conference == scope;
    });
  };
  EXPECT_EQ(count(AwardKind::pitcher_of_year, 1), 2);
  EXPECT_EQ(count(AwardKind::player_of_year, std::nullopt), 3);
  EXPECT_EQ(count(AwardKind::freshman_of_year, std::nullopt), 2);
  EXPECT_EQ(finalists[0], (AwardFinalistPick{std::nullopt, 2, 20, AwardKind::player_of_year, 1}));
  EXPECT_EQ(finalists[1].rank, 2);
}

TEST(AwardSelection, GoldGlovesAndSilverSluggersFollowTheirOwnRules) {
  AwardCandidate lf = hitter(1, 1, P::LF, 10, 50);  // too few PA for the rankings
  lf.season.fielding = {{P::LF, 40, 600, 0, 2.0, 0, 0, 0}, {P::RF, 20, 300, 0, 9.0, 0, 0, 0}};
  AwardCandidate rf = hitter(2, 1, P::RF, 10, 50);
  rf.season.fielding = {{P::RF, 40, 539, 0, 30.0, 0, 0, 0}};  // one out short
  AwardCandidate lf2 = hitter(3, 2, P::LF, 10, 50);
  lf2.season.fielding = {{P::LF, 40, 540, 0, 3.0, 0, 0, 0}};
  AwardCandidate dh = hitter(4, 1, P::DH, 30);
  dh.season.fielding = {{P::DH, 400, 0, 0, 0, 0, 0, 0}};
  AwardCandidate cf = hitter(5, 1, P::CF, 40);
  const std::vector<AwardPick> picks = select_awards({lf, rf, lf2, dh, cf});

  const auto gloves = of_kind(picks, AwardKind::gold_glove, std::nullopt);
  ASSERT_EQ(gloves.size(), 1u);
  // League fld per LF out: 5 / 1140. Player 3 is worth more on his LF lines alone.
  EXPECT_EQ(gloves[0].player_id, 3);
  EXPECT_EQ(gloves[0].slot, AwardSlot::LF);
  EXPECT_EQ(of_kind(picks, AwardKind::gold_glove, 1)[0].player_id, 1);

  const auto sluggers = of_kind(picks, AwardKind::silver_slugger, std::nullopt);
  ASSERT_EQ(sluggers.size(), 2u);
  EXPECT_EQ(sluggers[0], (AwardPick{std::nullopt, 5, 50, AwardKind::silver_slugger, AwardSlot::OF, 1}));
  EXPECT_EQ(sluggers[1].player_id, 4);
  EXPECT_EQ(sluggers[1].slot, AwardSlot::DH);
  // National first, then each conference with its gloves before its sluggers.
  EXPECT_EQ(picks.front().conference, std::nullopt);
  EXPECT_EQ(picks.back().conference, 2);
  EXPECT_EQ(picks.back().kind, AwardKind::gold_glove);
}

}  // namespace
}  // namespace hm::engine
