/*
 * Reads a stored naming in either form: anything but an array goes to deserialize_naming, and an
 * array is laid over the default naming.
 */
#include "app/save/naming_json.hpp"

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/save/json_read_error.hpp"

namespace hm::app {

namespace json = boost::json;

engine::Naming read_naming_value(const json::value& v) {
  const json::array* a = v.if_array();
  if (a == nullptr) return deserialize_naming(v);
  // Checked before the loop, so each index used below names an existing field.
  if (a->size() > engine::kNamingFieldCount) {
    throw JsonReadError("invalid length " + std::to_string(a->size()) +
                        ", expected fewer elements in array");
  }
  engine::Naming naming = engine::default_naming();
  // Two strings replace fields 0 and 1 and leave the others at their defaults; an empty array
  // gives the default naming.
  for (std::size_t i = 0; i < a->size(); ++i) {
    const json::value& name = (*a)[i];
    if (!name.is_string()) throw JsonReadError(invalid_type(name, "a string"));
    engine::naming_field(naming, i) = std::string(name.get_string());
  }
  return naming;
}

}  // namespace hm::app
