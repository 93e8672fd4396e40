// The universes compiled into the program, and the Sample League the user can copy.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace hm::engine {

// The three texts of a universe folder, as embedded.
struct UniverseTexts {
  std::string_view programs_csv;
  std::string_view conferences_csv;
  std::string_view universe_json;
};

struct ShippedUniverse {
  std::string_view id;
  UniverseTexts texts;
};

inline constexpr std::array<std::string_view, 4> kShippedIds = {"builtin", "builtin-cities",
                                                                "builtin-fifty", "builtin-hundred"};

// The default universe of a new game is the first entry.
inline constexpr std::string_view kDefaultUniverseId = "builtin";

// The four entries in table order: "builtin", "builtin-cities", "builtin-fifty",
// "builtin-hundred".
std::span<const ShippedUniverse> shipped_universes();

// The entry of an id (exact comparison), or nullptr.
const ShippedUniverse* find_shipped_universe(std::string_view id);

// Exactly one of the four shipped ids, case included.
bool is_builtin_id(std::string_view id);

// The Sample League's universe.json, conferences.csv and programs.csv, written byte for
// byte into the library.
UniverseTexts sample_league_texts();

// The universe.json of "Real World 2027", whose naming holds the real-world terms.
std::string_view real_world_universe_json();

}  // namespace hm::engine
