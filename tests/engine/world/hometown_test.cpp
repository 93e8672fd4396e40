#include "engine/world/hometown.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/rng.hpp"

namespace hm::engine {
namespace {

TEST(Hometown, HaversineMiles) {
  struct Case {
    double lat1, lon1, lat2, lon2, miles;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 69.09409442795152},  // one degree of a great circle
      {0, 0, 1, 0, 69.09409442795152},
      {40, -100, 40, -100, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.miles);
    EXPECT_EQ(haversine_miles(c.lat1, c.lon1, c.lat2, c.lon2), c.miles);
  }
  // Austin to Omaha is about 700 miles by air.
  EXPECT_NEAR(haversine_miles(30.2672, -97.7431, 41.2565, -95.9345), 767.0, 10.0);
}

TEST(Hometown, WeightsFallOffWithDistance) {
  // A city on the program, one 250 miles north of it, and one far away.
  const double north = 250.0 / 69.09409442795152;
  const std::vector<City> cities = {
      {"Here", "KS", "2000001", 38.0, -98.0, 2.0, 1},
      {"North", "NE", "3100001", 38.0 + north, -98.0, 2.0, 1},
      {"Empty", "NE", "3100002", 40.0, -98.0, 0.0, 1},
  };
  const CumulativeWeights weights = hometown_weights(cities, 38.0, -98.0);
  ASSERT_EQ(weights.cumulative.size(), 3U);
  EXPECT_EQ(weights.cumulative[0], 2.0);
  EXPECT_NEAR(weights.cumulative[1] - 2.0, 2.0 * std::exp(-1.0), 1e-12);
  EXPECT_EQ(weights.last_positive, 1U);
}

TEST(Hometown, WorldPlacesGiveTheSameBitsAsTheCityTable) {
  const WorldData& world = shared_world_data();
  ASSERT_EQ(world.city_places.size(), world.cities.size());
  // Campuses across the map, on a city, at the poles' edges and across the date line.
  const std::pair<double, double> places[] = {
      {38.0, -98.0}, {world.cities[7].lat, world.cities[7].lon}, {64.8, -147.7}, {21.3, -157.8}, {-10.0, 179.5}, {0.0, 0.0},
  };
  for (const auto& [lat, lon] : places) {
    SCOPED_TRACE(lat);
    const CumulativeWeights slow = hometown_weights(world.cities, lat, lon);
    const CumulativeWeights fast = hometown_weights(world, lat, lon);
    EXPECT_EQ(fast.cumulative, slow.cumulative);
    EXPECT_EQ(fast.last_positive, slow.last_positive);
  }
  // A world without places falls back to the table.
  WorldData bare;
  bare.cities = {{"Here", "KS", "2000001", 38.0, -98.0, 2.0, 1}};
  EXPECT_EQ(hometown_weights(bare, 39.0, -97.0).cumulative, hometown_weights(bare.cities, 39.0, -97.0).cumulative);
}

TEST(Hometown, DrawTakesTwoStepsAndMostlyStaysLocal) {
  const std::vector<City> cities = {
      {"Near", "KS", "2000001", 38.0, -98.0, 1.0, 1},
      {"Far", "ME", "2300001", 45.0, -69.0, 1.0, 1},
  };
  WorldData world;
  world.cities = cities;
  const double national[] = {1.0, 1.0};
  world.city_weights = build_cumulative_weights(national);
  const CumulativeWeights local = hometown_weights(world.cities, 38.0, -98.0);

  Rng rng(5);
  int near = 0;
  for (int i = 0; i < 1000; ++i) {
    Rng stepped = rng;
    near += draw_hometown(world, local, rng).city == "Near" ? 1 : 0;
    stepped.next_u32();
    stepped.next_u32();
    ASSERT_EQ(rng.state, stepped.state);
  }
  // 70 % local (almost all Near) plus half of the 30 % national.
  EXPECT_NEAR(near / 1000.0, 0.85, 0.04);
}

}  // namespace
}  // namespace hm::engine
