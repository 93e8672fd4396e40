/*
 * Converts lineup cards to and from JSON, with the card functions built on those for slots and
 * depth entries. Reading checks form only, such as types, required fields and known position
 * codes, and stops by throwing at the first mismatch; whether the players exist or a spot appears
 * twice is left to the card checks. An absent closer, setup man or backup is written as null, and
 * reading treats null and a missing key alike for these three.
 */
#include "app/lineup/card_json.hpp"

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/save/json_forms.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::value optional_id(const std::optional<std::int64_t>& id) {
  if (!id) return nullptr;
  return *id;
}

// The returned reference points into the given value, which must outlive its use; the record name
// serves only the error text.
const json::object& object_of(const json::value& v, std::string_view record) {
  if (const json::object* o = v.if_object()) return *o;
  throw ArgTypeError(invalid_type(v, "struct " + std::string(record)));
}

const json::value& field(const json::object& o, std::string_view key) {
  const auto it = o.find(key);
  if (it == o.end()) throw ArgTypeError("missing field `" + std::string(key) + "`");
  return it->value();
}

const json::value* optional_field(const json::object& o, std::string_view key) {
  const auto it = o.find(key);
  return it == o.end() || it->value().is_null() ? nullptr : &it->value();
}

const json::array& list_of(const json::value& v) {
  if (const json::array* a = v.if_array()) return *a;
  throw ArgTypeError(invalid_type(v, "a sequence"));
}

engine::Position position_of(const json::value& v) {
  // Must come before get_string, which requires that the value already holds a string.
  if (!v.is_string()) throw ArgTypeError(invalid_type(v, "a position code"));
  const std::string_view code = v.get_string();
  if (const auto p = engine::position_from_code(code)) return *p;
  throw ArgTypeError(unknown_variant_text(code, engine::kPositionCodes));
}

}  // namespace

json::object serialize_slot(const Slot& slot) {
  json::object o;
  o["player_id"] = slot.player_id;
  o["position"] = engine::position_code(slot.position);
  return o;
}

json::array serialize_slots(const std::vector<Slot>& slots) {
  json::array a;
  for (const Slot& s : slots) a.push_back(serialize_slot(s));
  return a;
}

json::object serialize_depth(const Depth& depth) {
  json::object o;
  o["position"] = engine::position_code(depth.position);
  o["backup"] = optional_id(depth.backup);
  o["rest_below"] = depth.rest_below;
  return o;
}

json::array serialize_depth_list(const std::vector<Depth>& depth) {
  json::array a;
  for (const Depth& d : depth) a.push_back(serialize_depth(d));
  return a;
}

json::object serialize_card(const Card& card) {
  json::object o;
  o["order"] = serialize_slots(card.order);
  json::array rotation;
  for (std::int64_t id : card.rotation) rotation.push_back(id);
  o["rotation"] = std::move(rotation);
  o["closer"] = optional_id(card.closer);
  o["setup"] = optional_id(card.setup);
  o["depth"] = serialize_depth_list(card.depth);
  return o;
}

Slot read_slot(const json::value& v) {
  const json::object& o = object_of(v, "Slot");
  return {json_to_i64(field(o, "player_id")), position_of(field(o, "position"))};
}

std::vector<Slot> read_slots(const json::value& v) {
  std::vector<Slot> slots;
  for (const json::value& s : list_of(v)) slots.push_back(read_slot(s));
  return slots;
}

Depth read_depth(const json::value& v) {
  const json::object& o = object_of(v, "Depth");
  Depth d;
  d.position = position_of(field(o, "position"));
  if (const json::value* backup = optional_field(o, "backup")) d.backup = json_to_i64(*backup);
  const std::uint32_t rest = json_to_u32(field(o, "rest_below"));
  // Checked before the narrowing below, which would otherwise wrap: 300 would be stored as 44.
  if (rest > 255) throw ArgTypeError(invalid_value(field(o, "rest_below"), "u8"));
  d.rest_below = static_cast<std::uint8_t>(rest);
  return d;
}

Card read_card(const json::value& v) {
  const json::object& o = object_of(v, "Card");
  Card c;
  c.order = read_slots(field(o, "order"));
  for (const json::value& id : list_of(field(o, "rotation"))) c.rotation.push_back(json_to_i64(id));
  if (const json::value* closer = optional_field(o, "closer")) c.closer = json_to_i64(*closer);
  if (const json::value* setup = optional_field(o, "setup")) c.setup = json_to_i64(*setup);
  // A missing depth list leaves the card's list empty, which validate_lineup_card answers with an
  // automatic chart. Unlike the optional ids above, an explicit null is not taken as missing:
  // list_of throws on it.
  if (const auto it = o.find("depth"); it != o.end()) {
    for (const json::value& d : list_of(it->value())) c.depth.push_back(read_depth(d));
  }
  return c;
}

}  // namespace hm::app
