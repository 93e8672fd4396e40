/*
 * Spreads hometowns around a program by weighting each city by its distance, then draws a city
 * from that local table or from the national one. Both hometown_weights versions compute the same
 * formula; the one taking a WorldData uses precomputed latitude terms when it can. Positions in a
 * table are positions in world.cities, so a local table must be built from that same list.
 */
#include "engine/world/hometown.hpp"

#include <cmath>
#include <vector>

#include "engine/panic.hpp"
#include "engine/rng.hpp"

namespace hm::engine {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
// The diameter takes in the factor 2 of the haversine formula.
constexpr double kEarthDiameterMiles = 7917.6;
constexpr double kLocalShare = 0.7;
// Negative, so that miles divided by it give a falling exponential: 250 miles leave about 37% of a
// city's weight, 500 miles about 14%.
constexpr double kFalloffMiles = -250.0;

}  // namespace

double haversine_miles(double lat1, double lon1, double lat2, double lon2) {
  const double phi1 = lat1 * kRadiansPerDegree;
  const double phi2 = lat2 * kRadiansPerDegree;
  const double sin_dlat = std::sin((phi2 - phi1) * 0.5);
  const double a = sin_dlat * sin_dlat;
  const double c = std::cos(phi2) * std::cos(phi1);
  // Squaring the sine makes a difference of 358 degrees count like 2, so longitudes 179 and -179
  // are near each other.
  const double sin_dlon = std::sin((lon2 - lon1) * kRadiansPerDegree * 0.5);
  const double b = sin_dlon * sin_dlon;
  return std::asin(std::sqrt(b * c + a)) * kEarthDiameterMiles;
}

CumulativeWeights hometown_weights(std::span<const City> cities, double lat, double lon) {
  std::vector<double> weights;
  weights.reserve(cities.size());
  for (const City& city : cities) {
    const double miles = haversine_miles(lat, lon, city.lat, city.lon);
    weights.push_back(std::exp(miles / kFalloffMiles) * city.weight);
  }
  return build_cumulative_weights(weights);
}

CumulativeWeights hometown_weights(const WorldData& world, double lat, double lon) {
  const std::span<const City> cities = world.cities;
  // Places are matched to cities by index, so a differing count falls back to the plain
  // calculation.
  if (world.city_places.size() != cities.size()) return hometown_weights(cities, lat, lon);
  // haversine_miles step for step, with the city's side of it worked out beforehand, and
  // build_cumulative_weights in the same pass.
  const double phi1 = lat * kRadiansPerDegree;
  const double cos_phi1 = std::cos(phi1);
  CumulativeWeights out;
  out.cumulative.reserve(cities.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < cities.size(); ++i) {
    const City& city = cities[i];
    const CityPlace& place = world.city_places[i];
    // Keep the operand order of haversine_miles: regrouping floating-point terms can change the
    // last bits, and with them a seed's draw.
    const double sin_dlat = std::sin((place.phi - phi1) * 0.5);
    const double a = sin_dlat * sin_dlat;
    const double c = place.cos_phi * cos_phi1;
    const double sin_dlon = std::sin((city.lon - lon) * kRadiansPerDegree * 0.5);
    const double b = sin_dlon * sin_dlon;
    const double miles = std::asin(std::sqrt(b * c + a)) * kEarthDiameterMiles;
    const double w = std::exp(miles / kFalloffMiles) * city.weight;
    if (!(w >= 0.0) || !std::isfinite(w)) HM_PANIC("invalid hometown weight");
    sum += w;
    out.cumulative.push_back(sum);
    if (w > 0.0) out.last_positive = i;
  }
  if (!(sum > 0.0) || !std::isfinite(sum)) HM_PANIC("no hometown weight to draw from");
  return out;
}

const City& draw_hometown(const WorldData& world, const CumulativeWeights& local, Rng& rng) {
  const CumulativeWeights& table = rng.uniform() < kLocalShare ? local : world.city_weights;
  return world.cities[draw_cumulative_index(table, rng)];
}

}  // namespace hm::engine
