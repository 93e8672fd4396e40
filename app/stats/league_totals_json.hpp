// The stored form of a closed season's league totals (`league_years`.`totals`): an array of
// the Batting object, the Pitching object and an array of Fielding objects.
#pragma once

#include <string>
#include <string_view>

#include "engine/stats/league_context.hpp"

namespace hm::app {

// Compact, keys in declared order.
std::string serialize_league_totals(const engine::LeagueTotals& totals);

// Also takes keys in any order (unknown ones skipped), any record as an array of its values
// in declared order, and integers for reals. Throws JsonReadError.
engine::LeagueTotals deserialize_league_totals(std::string_view text);

}  // namespace hm::app
