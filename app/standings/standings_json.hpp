// The JSON form of the standings, keys in their fixed order.
#pragma once

#include <vector>

#include <boost/json/array.hpp>

#include "app/standings/standings.hpp"

namespace hm::app {

boost::json::array serialize_standings(const std::vector<ConferenceStandings>& conferences);

}  // namespace hm::app
