// The thirteen display names a universe gives its national events and honours.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace hm::engine {

// Field order is the order of the JSON keys (see kNamingKeys).
struct Naming {
  std::string playoff;
  std::string series;
  std::string series_short;
  std::string series_trip;
  std::string finals;
  std::string player_of_year;
  std::string pitcher_of_year;
  std::string freshman_of_year;
  std::string coach_of_year;
  std::string all_american;
  std::string all_conference;
  std::string gold_glove;
  std::string silver_slugger;

  bool operator==(const Naming&) const = default;
};

inline constexpr std::size_t kNamingFieldCount = 13;

// The keys in field order.
inline constexpr std::array<std::string_view, kNamingFieldCount> kNamingKeys = {
    "playoff",          "series",        "series_short",   "series_trip",   "finals",
    "player_of_year",   "pitcher_of_year", "freshman_of_year", "coach_of_year",
    "all_american",     "all_conference", "gold_glove",     "silver_slugger"};

// The field at a key's index (0 to 12), so readers and writers can walk the keys.
std::string& naming_field(Naming& naming, std::size_t index);
const std::string& naming_field(const Naming& naming, std::size_t index);

// The built-in names of a league with no naming of its own; a fresh copy per call.
Naming default_naming();

// The names of the universe "Real World 2027": the real-world terms.
Naming real_naming();

// The universe name that selects the real naming, compared byte for byte.
inline constexpr std::string_view kRealWorldUniverse = "Real World 2027";

}  // namespace hm::engine
