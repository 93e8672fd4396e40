// A player's season batting and pitching lines beside him in the game and lineup views:
// the key with the line's object, or null when he has none.
#pragma once

#include <optional>
#include <string_view>

#include <boost/json/fwd.hpp>

#include "app/stats/team_season_lines.hpp"

namespace hm::app {

void serialize_batting_line_entry(boost::json::object& out, std::string_view key,
                                  const std::optional<HitterSeasonLine>& line);
void serialize_pitching_line_entry(boost::json::object& out, std::string_view key,
                                   const std::optional<PitcherSeasonLine>& line);

}  // namespace hm::app
