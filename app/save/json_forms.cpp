/*
 * Converts between parsed JSON values and engine types. The readers accept a fixed set of JSON
 * kinds and throw on the rest; position and tournament values share one reader that looks a name
 * up in a table of texts. The writers turn an engine value into its text, and the entry forms
 * store it under a key, replacing a member already there.
 */
#include "app/save/json_forms.hpp"

#include "app/lib/args.hpp"
#include "app/save/json_read_error.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// A unit variant given as a string, or as an object whose single member is the variant's
// name set to null. The name is checked before the member's value.
template <class Enum, std::size_t N>
Enum read_unit_variant(const json::value& v, const std::array<std::string_view, N>& names) {
  // Stays null for the plain string form, which has no member value to check.
  const json::value* payload = nullptr;
  std::string_view name;
  if (v.is_string()) {
    name = v.get_string();
  } else if (v.is_object()) {
    const json::object& o = v.get_object();
    // Refuses the empty object as well as one with two or more members.
    if (o.size() != 1) throw JsonReadError("invalid value: map, expected map with a single key");
    name = o.begin()->key();
    payload = &o.begin()->value();
  } else {
    throw JsonReadError(invalid_type(v, "string or map"));
  }
  // The index of the matching name becomes the enum value, so the table must list the names in the
  // order of the enumerators, counted from 0: a match at index 2 returns the enumerator whose
  // value is 2. Reordering one without the other would silently change what is read.
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] != name) continue;
    // Reached only for a known name, so an unknown name with a non-null value is reported as an
    // unknown variant.
    if (payload != nullptr && !payload->is_null()) {
      throw JsonReadError(invalid_type(*payload, "unit"));
    }
    return static_cast<Enum>(i);
  }
  throw JsonReadError(unknown_variant_text(name, names));
}

}  // namespace

double deserialize_f64(const json::value& v) {
  // Boost.JSON keeps a number as one of three kinds depending on how it was written, so 3 and 3.0
  // arrive differently and each kind needs its own branch.
  if (v.is_double()) return v.get_double();
  if (v.is_int64()) return static_cast<double>(v.get_int64());
  if (v.is_uint64()) return static_cast<double>(v.get_uint64());
  throw JsonReadError(invalid_type(v, "f64"));
}

std::optional<double> deserialize_option_f64(const json::value& v) {
  if (v.is_null()) return std::nullopt;
  return deserialize_f64(v);
}

// Takes the bare text only; the object form goes through deserialize_position.
engine::Position deserialize_position_code(std::string_view text) {
  if (auto p = engine::parse_position(text)) return *p;
  throw JsonReadError(unknown_variant_text(text, engine::kPositionCodes));
}

engine::Position deserialize_position(const json::value& v) {
  return read_unit_variant<engine::Position>(v, engine::kPositionCodes);
}

engine::ConferenceTournaments deserialize_conference_tournaments(const json::value& v) {
  return read_unit_variant<engine::ConferenceTournaments>(v, engine::kConferenceTournamentsTexts);
}

json::string serialize_position(engine::Position p) {
  return json::string(engine::format_position(p));
}

void serialize_position_entry(json::object& out, std::string_view key, engine::Position p) {
  out[key] = serialize_position(p);
}

void serialize_phase_entry(json::object& out, engine::Phase p) {
  out["phase"] = engine::phase_text(p);
}

json::object serialize_colors(const engine::Colors& c) {
  json::object out;
  out["primary"] = c.primary;
  out["secondary"] = c.secondary;
  return out;
}

void serialize_colors_entry(json::object& out, const engine::Colors& c) {
  out["colors"] = serialize_colors(c);
}

void serialize_finish(json::object& out, std::string_view key, engine::SeasonFinish f) {
  out[key] = engine::finish_text(f);
}

void serialize_award_kind_entry(json::object& out, engine::AwardKind k) {
  out["kind"] = engine::award_kind_text(k);
}

}  // namespace hm::app
