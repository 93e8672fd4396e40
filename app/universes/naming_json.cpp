/*
 * Converts a Naming to and from a JSON object by walking the engine's key table, so that key,
 * position and field stay tied to one index. Both readers go through read_naming, which starts
 * from the default naming and overwrites the fields it is given; they differ only in whether a key
 * outside the table throws or is passed over.
 */
#include "app/universes/naming_json.hpp"

#include <boost/json.hpp>

#include "app/lib/args.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

engine::Naming read_naming(const json::value& value, bool refuse_unknown) {
  if (!value.is_object()) throw ArgTypeError(invalid_type(value, "struct Naming"));
  engine::Naming naming = engine::default_naming();
  for (const auto& member : value.get_object()) {
    const std::optional<std::size_t> index = naming_key_index(member.key());
    if (!index) {
      // In the lenient form the value of an unknown key isn't looked at, so it may have any type.
      if (refuse_unknown) throw ArgTypeError(unknown_naming_field(member.key()));
      continue;
    }
    if (!member.value().is_string()) throw ArgTypeError(invalid_type(member.value(), "a string"));
    engine::naming_field(naming, *index) = std::string(member.value().get_string());
  }
  return naming;
}

}  // namespace

std::optional<std::size_t> naming_key_index(std::string_view key) {
  for (std::size_t k = 0; k < engine::kNamingFieldCount; ++k) {
    if (engine::kNamingKeys[k] == key) return k;
  }
  return std::nullopt;
}

std::string unknown_naming_field(std::string_view key) {
  std::string out = "unknown field `" + std::string(key) + "`, expected one of ";
  for (std::size_t k = 0; k < engine::kNamingFieldCount; ++k) {
    if (k > 0) out += ", ";
    out += "`" + std::string(engine::kNamingKeys[k]) + "`";
  }
  return out;
}

json::object serialize_naming(const engine::Naming& naming) {
  json::object out;
  for (std::size_t k = 0; k < engine::kNamingFieldCount; ++k) {
    // The object keeps insertion order, so walking the index upwards is what puts the keys in
    // record order.
    out[engine::kNamingKeys[k]] = engine::naming_field(naming, k);
  }
  return out;
}

engine::Naming deserialize_naming(const json::value& value) { return read_naming(value, true); }

engine::Naming deserialize_naming_lenient(const json::value& value) { return read_naming(value, false); }

}  // namespace hm::app
