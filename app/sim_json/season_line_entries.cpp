/*
 * Adds a player's season line to an object under the caller's key, leaving the line's own layout
 * to the season line serializers and writing null when the optional is empty, so the key is there
 * either way.
 */
#include "app/sim_json/season_line_entries.hpp"

#include <boost/json.hpp>

#include "app/stats/season_line_json.hpp"

namespace hm::app {

void serialize_batting_line_entry(boost::json::object& out, std::string_view key,
                                  const std::optional<HitterSeasonLine>& line) {
  if (line) {
    out[key] = serialize_hitter_season_line(*line);
  } else {
    out[key] = nullptr;
  }
}

void serialize_pitching_line_entry(boost::json::object& out, std::string_view key,
                                   const std::optional<PitcherSeasonLine>& line) {
  if (line) {
    out[key] = serialize_pitcher_season_line(*line);
  } else {
    out[key] = nullptr;
  }
}

}  // namespace hm::app
