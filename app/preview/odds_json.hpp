// The JSON form of a program's three chances, shared by the odds command and the weekly
// report.
#pragma once

#include <optional>
#include <string_view>

#include <boost/json/object.hpp>

#include "app/preview/standings_odds.hpp"

namespace hm::app {

// {"conf_title", "field", "cws"}; a value that is not finite is written null.
boost::json::object serialize_odds(const TeamOdds& odds);

// Adds `key` to an object being built: the odds' object, or null without odds.
void serialize_odds_field(boost::json::object& out, std::string_view key,
                          const std::optional<TeamOdds>& odds);

}  // namespace hm::app
