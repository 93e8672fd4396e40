#include "engine/invites/conference_invites.hpp"

#include <gtest/gtest.h>

namespace hm::engine {
namespace {

TEST(ExitFee, NearestFiveThousand) {
  EXPECT_EQ(exit_fee_of(1'047'500), 1'050'000);
  EXPECT_EQ(exit_fee_of(1'046'667), 1'045'000);
  EXPECT_EQ(exit_fee_of(1'042'499), 1'040'000);
}

TEST(BuildConferenceInvites, StrongerButNotStrongerThanTheProgram) {
  // Program 1 (prestige 70) in conference 1 (mean 50). Conference 2 (mean 60) and 3 (mean 70,
  // equal to the program) invite, 4 (mean 80) is too strong, 5 (mean 50) is no stronger.
  const std::vector<ProgramSite> sites = {
      {1, 1, 70, 40.0, -90.0}, {2, 1, 30, 40.0, -90.5},
      {3, 2, 60, 40.0, -90.0}, {4, 2, 60, 40.5, -90.0}, {5, 2, 60, 39.5, -90.0},
      {6, 3, 70, 40.0, -90.0},
      {7, 4, 80, 40.0, -90.0},
      {8, 5, 50, 40.0, -90.0},
  };
  const auto offers = build_conference_invites(sites, 1);
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0].conference_id, 3);  // strongest first; a lone member always passes
  EXPECT_EQ(offers[0].swap_id, 6);
  EXPECT_EQ(offers[1].conference_id, 2);
  EXPECT_EQ(offers[1].swap_id, 3);  // tied on prestige: the one nearest conference 1
  EXPECT_TRUE(build_conference_invites(sites, 99).empty());
}

TEST(BuildConferenceInvites, TooFarFromTheMembersItWouldJoin) {
  const std::vector<ProgramSite> sites = {
      {1, 1, 70, 30.0, -120.0}, {2, 1, 30, 30.0, -120.0},
      {3, 2, 55, 40.0, -90.0}, {4, 2, 60, 40.0, -90.0}, {5, 2, 60, 40.5, -90.0},
  };
  EXPECT_TRUE(build_conference_invites(sites, 1).empty());
  EXPECT_DOUBLE_EQ(mean_miles(sites[0], {sites[0]}), 0.0);
}

}  // namespace
}  // namespace hm::engine
