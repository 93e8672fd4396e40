// The JSON form of a whole universe, as the page sends and receives it.
#pragma once

#include <boost/json/fwd.hpp>

#include "engine/universe/universe.hpp"

namespace hm::app {

// Keys name, naming, conferences (abbrev, name), programs (the ten program keys); lat and
// lon numbers, prestige an integer. The reply of universe_detail.
boost::json::value serialize_universe(const engine::Universe& universe);

// Reads an object with `name`, `conferences` and `programs` required and `naming` optional
// (keys it leaves out and a missing naming take the defaults); keys outside the record are
// ignored. Only types are checked here; limits are validate_universe's. Throws ArgTypeError
// with the reader's text, so an argument reader can name the argument.
engine::Universe deserialize_universe(const boost::json::value& value);

}  // namespace hm::app
