/*
 * Checks the roster and game texts of a class from one year ahead to five years back.
 */
#include "engine/world/class_year.hpp"

#include <gtest/gtest.h>

namespace hm::engine {
namespace {

TEST(ClassYear, RosterAndGameForms) {
  struct Case {
    std::int64_t years_since_class;
    std::string_view roster;
    std::string_view game;
  };
  const Case cases[] = {{-1, "--", "--"}, {0, "IN", "--"}, {1, "FR", "FR"}, {2, "SO", "SO"},
                        {3, "JR", "JR"},  {4, "SR", "SR"}, {5, "--", "--"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.years_since_class);
    // The class is counted back from 2027: -1 asks for 2028, 5 for 2022.
    EXPECT_EQ(class_year_text(2027 - c.years_since_class, 2027), c.roster);
    EXPECT_EQ(season_class_text(2027 - c.years_since_class, 2027), c.game);
  }
}

}  // namespace
}  // namespace hm::engine
