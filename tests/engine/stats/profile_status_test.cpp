/*
 * Runs stored player records through profile_status and checks the three things derived from its
 * result: the status text, the class text and whether ratings are withheld.
 */
#include "engine/stats/profile_status.hpp"

#include <gtest/gtest.h>

namespace hm::engine {
namespace {

struct Case {
  const char* stored;
  // Years since this one give the class: 2030 - 2029 = 1 is FR, 4 is SR, 0 is IN, and 5 has no
  // class left.
  std::int64_t hs_class;
  std::optional<std::int64_t> last_season;
  const char* status;
  const char* class_text;
  bool withheld;
};

// The current year is 2030 throughout.
TEST(ProfileStatus, NamesThePlayerAndHisClassFromTheStoredStatus) {
  const Case cases[] = {
      {"rostered", 2030, std::nullopt, "incoming", "IN", false},
      {"rostered", 2029, std::nullopt, "rostered", "FR", false},
      {"rostered", 2026, 2029, "rostered", "SR", false},
      {"rostered", 2025, 2029, "rostered", "--", false},
      {"departed", 2025, 2029, "graduated", "--", false},
      {"departed", 2025, 2028, "left", "--", false},
      {"departed", 2025, std::nullopt, "left", "--", false},
      {"unsigned", 2029, std::nullopt, "unsigned", "--", true},
      {"recruit", 2030, std::nullopt, "recruit", "--", true},
      {"walk-on", 2030, std::nullopt, "recruit", "--", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.hs_class));
    // A stored word outside the known ones, such as walk-on, is treated as a recruit, so its
    // ratings are withheld too.
    const ProfileStatus s = profile_status(c.stored, c.hs_class, 2030, c.last_season);
    EXPECT_EQ(profile_status_text(s), c.status);
    EXPECT_EQ(profile_class_text(s, c.hs_class, 2030), c.class_text);
    EXPECT_EQ(ratings_withheld(s), c.withheld);
  }
}

}  // namespace
}  // namespace hm::engine
