/*
 * Checks the split of a universe's programs into tier conferences, from the tie hash and the tier
 * sizes up to the finished assignment. Prestige orders the programs, school_tie_hash orders equal
 * prestige, and tier_sizes says how many go to each tier from the top. The assignment tests
 * compare only the conference given to each program, since the program list itself stays in input
 * order.
 */
#include "engine/promotion/conference_tiers.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hm::engine {
namespace {

// These fixed values guard the order of equal-prestige programs: a changed hash could move schools
// between tiers for the same input.
TEST(SchoolTieHash, SplitMixOverTheBytes) {
  EXPECT_EQ(school_tie_hash(""), 0x9e3779b97f4a7c15ULL);
  EXPECT_EQ(school_tie_hash("abc"), 0x657016700edb711cULL);
}

TEST(TierSizes, TiersOfTenWithUpToThreeShortOnesAtTheBottom) {
  using Sizes = std::vector<std::size_t>;
  // From 12 programs up, each tier here holds 6 to 10. With 21, two tens would leave 1 and one ten
  // would leave 11, too few for two tiers of 6, so the split is 7, 7, 7. Below 12 there is a
  // single tier, even for no programs.
  const struct {
    std::size_t programs;
    Sizes sizes;
  } cases[] = {
      {0, {0}},
      {8, {8}},
      {11, {11}},
      {12, {6, 6}},
      {13, {7, 6}},
      {15, {8, 7}},
      {16, {10, 6}},
      {20, {10, 10}},
      {21, {7, 7, 7}},
      {25, {10, 8, 7}},
      {32, {10, 10, 6, 6}},
      {64, {10, 10, 10, 10, 10, 7, 7}},
  };
  for (const auto& c : cases) EXPECT_EQ(tier_sizes(c.programs), c.sizes) << c.programs;

  // 51 tens would leave a tier of 2, so one ten is given up and the remaining 12 split into 6 and
  // 6.
  const Sizes big = tier_sizes(512);
  ASSERT_EQ(big.size(), 52u);
  EXPECT_EQ(std::count(big.begin(), big.end(), 10u), 50);
  EXPECT_EQ(big[50], 6u);
  EXPECT_EQ(big[51], 6u);
  const Sizes odd = tier_sizes(101);
  EXPECT_EQ(odd, (Sizes{10, 10, 10, 10, 10, 10, 10, 10, 7, 7, 7}));
}

Universe league(const std::vector<std::pair<std::string, int>>& schools) {
  Universe u;
  u.name = "League";
  u.conferences = {{"EAST", "East"}, {"WEST", "West"}};
  for (const auto& [school, prestige] : schools) {
    Program p;
    p.school = school;
    p.conference = "EAST";
    p.prestige = static_cast<std::uint8_t>(prestige);
    u.programs.push_back(p);
  }
  return u;
}

TEST(AssignConferenceTiers, PrestigeSeedsTheLadderAndProgramsKeepTheirOrder) {
  std::vector<std::pair<std::string, int>> schools;
  // Prestige runs from 0 to 60 without repeats, so the hash has no say in this test.
  for (int i = 0; i < 21; ++i) schools.emplace_back("School " + std::to_string(i), i * 3);
  const Universe input = league(schools);
  const Universe tiered = assign_conference_tiers(input);

  EXPECT_EQ(tiered.name, "League");
  EXPECT_EQ(tiered.conferences,
            (std::vector<Conference>{{"T1", "Tier 1"}, {"T2", "Tier 2"}, {"T3", "Tier 3"}}));
  ASSERT_EQ(tiered.programs.size(), 21u);
  for (std::size_t i = 0; i < 21; ++i) {
    EXPECT_EQ(tiered.programs[i].school, input.programs[i].school);
    // Prestige rises with the index: the last seven form the top tier.
    const char* expected = i >= 14 ? "T1" : i >= 7 ? "T2" : "T3";
    EXPECT_EQ(tiered.programs[i].conference, expected) << i;
  }
  // This program is T1 in the result, so the old code here shows that the input universe was left
  // unchanged.
  EXPECT_EQ(input.programs[20].conference, "EAST");
}

TEST(AssignConferenceTiers, EqualPrestigeGoesByTheHashWhateverTheInputOrder) {
  // Twelve programs of equal prestige: the six with the smaller hashes are tier 1.
  std::vector<std::pair<std::string, int>> schools;
  for (int i = 0; i < 12; ++i) schools.emplace_back("U" + std::to_string(i), 50);
  std::vector<std::pair<std::string, int>> reversed(schools.rbegin(), schools.rend());
  const Universe a = assign_conference_tiers(league(schools));
  const Universe b = assign_conference_tiers(league(reversed));
  std::vector<std::uint64_t> hashes;
  for (const auto& s : schools) hashes.push_back(school_tie_hash(s.first));
  std::vector<std::uint64_t> sorted = hashes;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < 12; ++i) {
    // The sixth smallest hash is the cut, as 12 programs split 6 and 6. The comparison relies on
    // the twelve hashes being distinct.
    const char* expected = hashes[i] <= sorted[5] ? "T1" : "T2";
    EXPECT_EQ(a.programs[i].conference, expected) << schools[i].first;
    // Program i of the first league sits at 11 - i in the reversed one.
    EXPECT_EQ(b.programs[11 - i].conference, expected) << schools[i].first;
  }
}

}  // namespace
}  // namespace hm::engine
