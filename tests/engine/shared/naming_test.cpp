/*
 * Pins the wording of the two built-in sets of names, the default one and the real-world one, and
 * the access to single names by index. The index ties the key list to the fields of Naming, so
 * both have to keep the same order.
 */
#include <gtest/gtest.h>

#include "engine/naming.hpp"

namespace hm::engine {
namespace {

// The series has three separate fields because the real-world set fills them differently; the
// default set repeats one phrase in all of them.
TEST(DefaultNaming, NamesTheFinalSeriesOnceForAllThreePlaces) {
  const Naming n = default_naming();
  EXPECT_EQ(n.playoff, "National Tournament");
  EXPECT_EQ(n.series, "Championship Series");
  EXPECT_EQ(n.series_short, "Championship Series");
  EXPECT_EQ(n.series_trip, "Championship Series");
  EXPECT_EQ(n.finals, "National Finals");
  EXPECT_EQ(n.all_american, "All-National");
  EXPECT_EQ(n.gold_glove, "Fielding Award");
  EXPECT_EQ(n.silver_slugger, "Hitting Award");
}

TEST(RealNaming, UsesTheRealWorldTerms) {
  const Naming n = real_naming();
  EXPECT_EQ(n.playoff, "NCAA Tournament");
  EXPECT_EQ(n.series, "College World Series");
  EXPECT_EQ(n.series_short, "CWS");
  EXPECT_EQ(n.series_trip, "Omaha");
  EXPECT_EQ(n.finals, "CWS Finals");
  EXPECT_EQ(n.all_american, "All-American");
  EXPECT_EQ(n.gold_glove, "Gold Glove");
  EXPECT_EQ(n.silver_slugger, "Silver Slugger");
}

// Writing through naming_field and reading the member back shows that it returns a reference to
// the field itself. Indexes 0, 3 and 12 cover the start, a place inside and silver_slugger, so a
// field moved without its key, or the other way round, shows up.
TEST(NamingField, KeysFollowTheFieldOrder) {
  Naming n;
  naming_field(n, 0) = "first";
  naming_field(n, 3) = "trip";
  naming_field(n, 12) = "last";
  EXPECT_EQ(kNamingKeys[0], "playoff");
  EXPECT_EQ(n.playoff, "first");
  EXPECT_EQ(kNamingKeys[3], "series_trip");
  EXPECT_EQ(n.series_trip, "trip");
  EXPECT_EQ(kNamingKeys[12], "silver_slugger");
  EXPECT_EQ(n.silver_slugger, "last");
}

}  // namespace
}  // namespace hm::engine
