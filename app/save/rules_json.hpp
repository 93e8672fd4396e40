// The JSON form of the league rules: read as an object (any subset of the nine keys, in
// any order) or an array (the values in key order, up to nine), written as the compact
// nine-key object.
#pragma once

#include <string>
#include <string_view>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "app/save/rules.hpp"

namespace hm::app {

// Reads a parsed value (the `rules` argument of a new save). Throws JsonReadError.
Rules deserialize_rules(const boost::json::value& v);

// Reads stored text. Unlike a parsed value, text can repeat a key, which is an error
// ("duplicate field `{key}`"); every error carries its position. Throws JsonReadError.
Rules read_rules_text(std::string_view text);

// All nine members in declared order.
boost::json::object rules_json(const Rules& rules);
// The same object as compact text, as the `rules` column holds it.
std::string serialize_rules(const Rules& rules);

}  // namespace hm::app
