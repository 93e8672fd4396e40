/*
 * Checks how coaches, the development budget and facilities turn into a number of training picks
 * and the two multipliers on training gains. Each test fills the tables for program 1, gets the
 * allowance first, and passes its staff rating on to the factors.
 */
#include "app/training/development_factors.hpp"

#include <gtest/gtest.h>

#include "tests/app/offseason/offseason_fixture.hpp"

namespace hm::app {
namespace {

struct Factors : test::OffseasonFixture {
  void facility(const std::string& kind, int level, std::int64_t opened) {
    insert_row("facilities", {{"program_id", std::int64_t{1}}, {"kind", kind}, {"level", std::int64_t{level}},
                              {"opened_year", opened}});
  }
  void books(std::int64_t year, std::int64_t development) {
    insert_row("budgets", {{"program_id", std::int64_t{1}}, {"year", year}, {"development", development}});
  }
};

TEST_F(Factors, AProgramWithoutStaffMoneyOrFacilities) {
  const TrainingAllowance allowance = training_allowance(*db, 1);
  EXPECT_EQ(allowance.picks, 0);
  EXPECT_EQ(allowance.staff_rating, 20);
  const DevelopmentFactors f = program_development_factors(*db, 1, allowance.staff_rating);
  // Staff 20 and money 20 blend to 20, and 1 + 0.2 * (20 - 50) / 30 = 0.8. A missing facility
  // counts as level 0, which gives 0.84.
  EXPECT_DOUBLE_EQ(f.hitter_multiplier, 0.8 * 0.84);
  EXPECT_DOUBLE_EQ(f.pitcher_multiplier, 0.8 * 0.84);
  EXPECT_EQ(f.budget, 0);
  EXPECT_EQ(f.indoor_level, 0);
}

TEST_F(Factors, LatestBooksStaffAndAgedFacilities) {
  // The four ratings add up to 190, and 190 / 4 = 47.5 is cut to 47. Program 2's coach must not
  // count.
  for (int d : {10, 30, 60, 90}) add_coach(1, d);
  add_coach(2, 99);
  const TrainingAllowance allowance = training_allowance(*db, 1);
  EXPECT_EQ(allowance.picks, 10);
  EXPECT_EQ(allowance.staff_rating, 47);

  books(2025, 2'000'000);
  books(2026, 300'000);  // the latest books: money 58
  facility("indoor", 5, kYear - 15);      // one year too old for level 5
  facility("dev_center", 2, kYear - 14);  // still good
  facility("pool", 5, kYear);             // no such kind
  const DevelopmentFactors f = program_development_factors(*db, 1, allowance.staff_rating);
  // 0.3 * 58 + 0.7 * 47 = 50.3, so base is 1.002. Indoor level 4 scales hitters by 1.16,
  // dev_center level 2 leaves pitchers at 1.0.
  const double base = 1.0 + 0.2 * ((0.3 * 58 + 0.7 * 47 - 50.0) / 30.0);
  EXPECT_DOUBLE_EQ(f.hitter_multiplier, base * 1.16);
  EXPECT_DOUBLE_EQ(f.pitcher_multiplier, base * 1.0);
  EXPECT_EQ(f.budget, 300'000);
  EXPECT_EQ(f.staff_rating, 47);
  EXPECT_EQ(f.indoor_level, 4);
  EXPECT_EQ(f.dev_center_level, 2);
}

}  // namespace
}  // namespace hm::app
