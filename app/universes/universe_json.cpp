/*
 * Converts a whole Universe to and from JSON. Reading goes down from the universe to its
 * conferences and programs, and read_fields drives each record: it matches members to a list of
 * field names and hands the index of the match to a callback that stores the value. The small
 * typed readers throw ArgTypeError on the first value of the wrong kind, so a partly filled
 * universe is never returned. Writing builds the same shape from the bottom up.
 */
#include "app/universes/universe_json.hpp"

#include <array>
#include <optional>

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/universes/naming_json.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

std::string read_string(const json::value& v) {
  if (!v.is_string()) throw ArgTypeError(invalid_type(v, "a string"));
  return std::string(v.get_string());
}

// A whole number is accepted as well: a latitude sent as 40 is held as an integer, not a double,
// and would otherwise be refused.
double read_f64(const json::value& v) {
  if (v.is_double()) return v.get_double();
  if (v.is_int64()) return static_cast<double>(v.get_int64());
  if (v.is_uint64()) return static_cast<double>(v.get_uint64());
  throw ArgTypeError(invalid_type(v, "f64"));
}

// Range and type errors are told apart: 256 or -1 is an invalid value, while 3.0 is held as a
// double and is an invalid type.
std::uint8_t read_u8(const json::value& v) {
  if (v.is_int64()) {
    if (v.get_int64() < 0 || v.get_int64() > 255) throw ArgTypeError(invalid_value(v, "u8"));
    return static_cast<std::uint8_t>(v.get_int64());
  }
  // An integer may be held as signed or unsigned, depending on how the value was made, so both
  // kinds are checked against the same upper limit.
  if (v.is_uint64()) {
    if (v.get_uint64() > 255) throw ArgTypeError(invalid_value(v, "u8"));
    return static_cast<std::uint8_t>(v.get_uint64());
  }
  throw ArgTypeError(invalid_type(v, "u8"));
}

// The reference points into v, so nothing is copied and v must outlive its use. The type text only
// serves the error message.
const json::object& read_object(const json::value& v, const char* type) {
  if (!v.is_object()) throw ArgTypeError(invalid_type(v, type));
  return v.get_object();
}

const json::array& read_array(const json::value& v) {
  if (!v.is_array()) throw ArgTypeError(invalid_type(v, "a sequence"));
  return v.get_array();
}

// Members are read in the object's order, so the first ill-typed one is the one reported;
// missing fields are reported afterwards, in field order.
// Fields from index `required` on may be left out.
template <std::size_t N, class OnField>
void read_fields(const json::object& object, const std::array<const char*, N>& fields, OnField on_field,
                 std::size_t required = N) {
  // Marks the fields met so far. A key that matches no field leaves no mark and its value is never
  // read.
  std::array<bool, N> seen{};
  for (const auto& member : object) {
    for (std::size_t k = 0; k < N; ++k) {
      if (member.key() == fields[k]) {
        on_field(k, member.value());
        seen[k] = true;
        break;
      }
    }
  }
  // With four fields and required at 3, indexes 0 to 2 are checked and index 3 may be missing, so
  // optional fields must stand last in the list.
  for (std::size_t k = 0; k < required; ++k) {
    if (!seen[k]) throw ArgTypeError(std::string("missing field `") + fields[k] + "`");
  }
}

engine::Conference read_conference(const json::value& v) {
  engine::Conference c;
  read_fields(read_object(v, "struct Conference"), std::array{"abbrev", "name"},
              [&](std::size_t k, const json::value& field) { (k == 0 ? c.abbrev : c.name) = read_string(field); });
  return c;
}

engine::Program read_program(const json::value& v) {
  engine::Program p;
  // The order is tied to the callback below: indexes 0 to 4 go through texts, 5 to 9 through the
  // branches. Moving a name here means moving its target too.
  constexpr std::array kFields = {"conference", "school", "nickname", "city",    "state",
                                  "lat",        "lon",    "prestige", "primary", "secondary"};
  // These point into p, so they are good only while p is alive, which covers the read_fields call.
  std::string* texts[] = {&p.conference, &p.school, &p.nickname, &p.city, &p.state};
  read_fields(read_object(v, "struct Program"), kFields, [&](std::size_t k, const json::value& field) {
    if (k < 5) {
      *texts[k] = read_string(field);
    } else if (k == 5) {
      p.lat = read_f64(field);
    } else if (k == 6) {
      p.lon = read_f64(field);
    } else if (k == 7) {
      p.prestige = read_u8(field);
    } else {
      (k == 8 ? p.primary : p.secondary) = read_string(field);
    }
  });
  return p;
}

}  // namespace

json::value serialize_universe(const engine::Universe& u) {
  json::array conferences;
  conferences.reserve(u.conferences.size());
  for (const engine::Conference& c : u.conferences) {
    conferences.push_back(json::object{{"abbrev", c.abbrev}, {"name", c.name}});
  }
  json::array programs;
  programs.reserve(u.programs.size());
  for (const engine::Program& p : u.programs) {
    json::object o;
    o["conference"] = p.conference;
    o["school"] = p.school;
    o["nickname"] = p.nickname;
    o["city"] = p.city;
    o["state"] = p.state;
    o["lat"] = p.lat;
    o["lon"] = p.lon;
    // The cast stores prestige as a signed integer, the kind read_u8 tries first.
    o["prestige"] = static_cast<std::int64_t>(p.prestige);
    o["primary"] = p.primary;
    o["secondary"] = p.secondary;
    programs.push_back(std::move(o));
  }
  json::object out;
  out["name"] = u.name;
  out["naming"] = serialize_naming(u.naming);
  out["conferences"] = std::move(conferences);
  out["programs"] = std::move(programs);
  return out;
}

// The callback's indexes follow the field list, and naming stands last because it alone is
// optional. Any error inside a nested record leaves through here unchanged.
engine::Universe deserialize_universe(const json::value& value) {
  engine::Universe u;  // starts with the default naming
  read_fields(
      read_object(value, "struct Universe"), std::array{"name", "conferences", "programs", "naming"},
      [&](std::size_t k, const json::value& field) {
        if (k == 0) {
          u.name = read_string(field);
        } else if (k == 1) {
          // Clearing first makes the list hold exactly what the field gives.
          u.conferences.clear();
          for (const json::value& c : read_array(field)) u.conferences.push_back(read_conference(c));
        } else if (k == 2) {
          u.programs.clear();
          for (const json::value& p : read_array(field)) u.programs.push_back(read_program(p));
        } else {
          u.naming = deserialize_naming_lenient(field);
        }
      },
      3);
  return u;
}

}  // namespace hm::app
