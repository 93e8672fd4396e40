// The season preview as the season_preview command answers it.
#pragma once

#include <boost/json/object.hpp>

namespace hm::app {

struct SeasonPreview;

// 27 keys in a fixed order; absent values are null, empty lists empty arrays.
boost::json::object serialize_season_preview(const SeasonPreview& preview);

}  // namespace hm::app
