// Reading a save's stored naming. The Naming's JSON object form (serialize_naming,
// deserialize_naming) lives with the universes; a stored naming may also be an array.
#pragma once

#include <boost/json/value.hpp>

#include "app/universes/naming_json.hpp"
#include "engine/naming.hpp"

namespace hm::app {

// An object as deserialize_naming reads it, or an array read by position in key order (up
// to thirteen strings, the default naming filling the rest). Throws ArgTypeError without
// a position.
engine::Naming read_naming_value(const boost::json::value& v);

}  // namespace hm::app
