// The JSON form of a Naming: thirteen string members in record order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/json/fwd.hpp>

#include "engine/naming.hpp"

namespace hm::app {

// The record index (0 to 12) of a naming key, compared exactly.
std::optional<std::size_t> naming_key_index(std::string_view key);

// "unknown field `{key}`, expected one of `playoff`, `series`, ..."
std::string unknown_naming_field(std::string_view key);

// The object with the thirteen keys in record order.
boost::json::object serialize_naming(const engine::Naming& naming);

// Reads a naming object over the default naming: each member given must be a string; a
// key outside the thirteen is refused ("unknown field"). Throws ArgTypeError with the
// reader's text ("invalid type: ..., expected struct Naming" and the like).
engine::Naming deserialize_naming(const boost::json::value& value);

// As deserialize_naming, but keys outside the thirteen are ignored: the form a universe
// sent by the page carries.
engine::Naming deserialize_naming_lenient(const boost::json::value& value);

}  // namespace hm::app
