// The embedded hometown and name tables, parsed for weighted draws.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/world/cumulative_weights.hpp"

namespace hm::engine {

class Rng;

// One hometown. The texts point into the table it was parsed from (the
// embedded data, which lives as long as the program).
struct City {
  std::string_view city;
  std::string_view state;
  std::string_view geoid;  // seven digits, leading zeros kept
  double lat = 0.0;
  double lon = 0.0;
  double weight = 0.0;
  std::uint32_t population = 0;
};

// A city's latitude in radians and its cosine, worked out once for the distances to it.
struct CityPlace {
  double phi = 0.0;
  double cos_phi = 0.0;
};

struct NameTable {
  std::vector<std::string_view> names;
  CumulativeWeights weights;
};

struct WorldData {
  std::vector<City> cities;
  std::vector<CityPlace> city_places;  // one per city when filled; empty when not
  CumulativeWeights city_weights;
  NameTable first_names;
  NameTable coach_first_names;
  NameTable last_names;
};

// Parses the four embedded tables; a fresh value on every call. A malformed
// table stops the program.
WorldData load_world_data();

// The same tables parsed once for the whole process, on first use. Nothing changes them,
// so every caller that only draws from them shares this one.
const WorldData& shared_world_data();

// Each city's latitude in radians and its cosine, in city order.
std::vector<CityPlace> city_places_of(const std::vector<City>& cities);

// The parsers behind it; the returned views point into `text`.
// Cities: a header line, then "city,state,lat,lon,weight,geoid,population".
std::vector<City> parse_city_table(std::string_view text);
// Names: "name,count" lines, no header.
NameTable parse_name_table(std::string_view text);

// One uniform draw.
std::string_view draw_cumulative(const NameTable& table, Rng& rng);

}  // namespace hm::engine
