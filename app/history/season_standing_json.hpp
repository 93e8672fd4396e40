// The JSON form of a season standing: program_id, school, conference, w, l, conf_w,
// conf_l, rpi_rank (null when none), finish.
#pragma once

#include <optional>
#include <string_view>

#include <boost/json/object.hpp>

#include "app/history/history_seasons.hpp"

namespace hm::app {

boost::json::object serialize_season_standing(const SeasonStanding& standing);
// One entry whose value is the standing's object, or null.
void serialize_optional_standing(boost::json::object& out, std::string_view key,
                                 const SeasonStanding* standing);

}  // namespace hm::app
