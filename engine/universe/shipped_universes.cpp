/*
 * Gives access to the embedded universe folders, as a table of the shipped ones and as single
 * lookups for the two others. The texts are string views, so nothing here owns or copies them.
 */
#include "engine/universe/shipped_universes.hpp"

#include <string>

#include "engine/data/embedded.hpp"

namespace hm::engine {

namespace {

UniverseTexts folder_texts(std::string_view folder) {
  const std::string base = "universes/" + std::string(folder) + "/";
  // The order follows the fields of UniverseTexts; all three are string views, so a swap would
  // compile unnoticed.
  return UniverseTexts{embedded_data(base + "programs.csv"), embedded_data(base + "conferences.csv"),
                       embedded_data(base + "universe.json")};
}

}  // namespace

std::span<const ShippedUniverse> shipped_universes() {
  // Built once on the first call and kept until the program ends, so returned spans and entry
  // pointers stay valid. The size 4 must grow with kShippedIds, or the loop would write past t.
  static const std::array<ShippedUniverse, 4> table = [] {
    std::array<ShippedUniverse, 4> t{};
    for (std::size_t i = 0; i < kShippedIds.size(); ++i) t[i] = {kShippedIds[i], folder_texts(kShippedIds[i])};
    return t;
  }();
  return table;
}

const ShippedUniverse* find_shipped_universe(std::string_view id) {
  for (const ShippedUniverse& entry : shipped_universes()) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

// Compares against the id list alone, so it doesn't build the table of texts.
bool is_builtin_id(std::string_view id) {
  for (std::string_view shipped : kShippedIds) {
    if (shipped == id) return true;
  }
  return false;
}

UniverseTexts sample_league_texts() { return folder_texts("sample-league"); }

std::string_view real_world_universe_json() { return embedded_data("universes/real-world-2027/universe.json"); }

}  // namespace hm::engine
