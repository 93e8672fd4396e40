// Distances and the hometown distribution around a program.
#pragma once

#include <span>

#include "engine/world/cumulative_weights.hpp"
#include "engine/world/world_data.hpp"

namespace hm::engine {

class Rng;

// Great-circle distance in miles (earth radius 3,958.8 miles).
double haversine_miles(double lat1, double lon1, double lat2, double lon2);

// Every city's weight times exp(-miles / 250) from the program, in city order.
CumulativeWeights hometown_weights(std::span<const City> cities, double lat, double lon);
// The same from the world's cities, with their latitudes' cosines taken from its places
// when it has them: the same bits, fewer sines and cosines.
CumulativeWeights hometown_weights(const WorldData& world, double lat, double lon);

// Two uniforms: the first picks the local table (below 0.7) or the national
// one, the second the city.
const City& draw_hometown(const WorldData& world, const CumulativeWeights& local, Rng& rng);

}  // namespace hm::engine
