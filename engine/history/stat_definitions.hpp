// The thirty statistics the leader boards rank, in board order: 18 batting, then 12
// pitching. Each computes its value from one line (a player-season or a career).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/stats/player_value.hpp"
#include "engine/stats/season_lines.hpp"

namespace hm::engine {

using StatValueFn = std::optional<double> (*)(const BattingLine&, const PitchingLine&,
                                              const PlayerValue&);

struct StatDefinition {
  std::string_view key;    // unique within its group; "WAR" is in both
  std::string_view title;
  std::string_view format;  // "dec1", "avg", "pct", "count", "era" or "ip"
  StatValueFn value_fn;     // none when the line has no value for the stat
  bool pitching = false;
  bool rate = false;  // ranked only once the line reaches its playing-time minimum
  bool lower_is_better = false;
};

inline constexpr std::size_t kStatDefinitionCount = 30;

extern const std::array<StatDefinition, kStatDefinitionCount> stat_definitions;

}  // namespace hm::engine
