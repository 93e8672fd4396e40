// JSON forms of matchup odds: PaOdds {reach, k, hr} and a candidate's {id, odds}.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

#include "engine/sim/staff/manager_options.hpp"

namespace hm::app {

boost::json::object serialize_pa_odds(const engine::PaOdds& odds);
// The key with the odds object, or null.
void serialize_odds_entry(boost::json::object& out, std::string_view key,
                          const std::optional<engine::PaOdds>& odds);
// The key with an array of {id, odds}; [] when empty.
void serialize_odds_list_entry(boost::json::object& out, std::string_view key,
                               const std::vector<engine::PlayerOdds>& list);

}  // namespace hm::app
