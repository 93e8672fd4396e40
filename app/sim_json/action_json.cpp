#include "app/sim_json/action_json.hpp"

#include <span>

#include <boost/json.hpp>

#include "app/sim_json/json_read.hpp"

namespace hm::app {

namespace json = boost::json;
using engine::Action;
using engine::ActionKind;

json::value serialize_action(const Action& a) {
  json::object o;
  o["kind"] = kActionKindCodes[static_cast<std::size_t>(a.kind)];
  switch (a.kind) {
    case ActionKind::pitcher:
    case ActionKind::pinch_hit:
      o["id"] = a.id;
      break;
    case ActionKind::pinch_run:
      o["base"] = a.base;
      o["id"] = a.id;
      break;
    case ActionKind::defense:
      o["id"] = a.id;
      o["out"] = a.out;
      break;
    case ActionKind::switch_positions:
      o["a"] = a.a;
      o["b"] = a.b;
      break;
    case ActionKind::call:
      o["call"] = kPlayCallCodes[static_cast<std::size_t>(a.call)];
      break;
    case ActionKind::staff:
      break;
  }
  return o;
}

json::value serialize_actions(const std::vector<Action>& actions) {
  json::array out;
  out.reserve(actions.size());
  for (const Action& a : actions) out.push_back(serialize_action(a));
  return out;
}

engine::PlayCall read_play_call(const json::value& v) {
  // The call's number is accepted as well as its code.
  if (v.is_int64() || v.is_uint64()) {
    const std::uint64_t n = read_u64(v, "call");
    if (n >= kPlayCallCodes.size()) throw SimJsonError("call: " + std::to_string(n) + " is out of range");
    return static_cast<engine::PlayCall>(n);
  }
  return static_cast<engine::PlayCall>(read_code(v, kPlayCallCodes, "call"));
}

namespace {

// The field names of each kind, in order.
std::span<const std::string_view> fields_of(ActionKind kind) {
  static constexpr std::string_view kId[] = {"id"};
  static constexpr std::string_view kPinchRun[] = {"base", "id"};
  static constexpr std::string_view kDefense[] = {"id", "out"};
  static constexpr std::string_view kSwitch[] = {"a", "b"};
  static constexpr std::string_view kCall[] = {"call"};
  switch (kind) {
    case ActionKind::pitcher:
    case ActionKind::pinch_hit:
      return kId;
    case ActionKind::pinch_run:
      return kPinchRun;
    case ActionKind::defense:
      return kDefense;
    case ActionKind::switch_positions:
      return kSwitch;
    case ActionKind::call:
      return kCall;
    case ActionKind::staff:
      break;
  }
  return {};
}

}  // namespace

Action read_action(const json::value& v) {
  const json::value* kind_value = nullptr;
  json::value fields;
  if (const json::array* a = v.if_array()) {
    if (a->empty()) throw SimJsonError("action: expected a kind");
    kind_value = &(*a)[0];
    fields = json::array(a->begin() + 1, a->end());
  } else if (const json::object* o = v.if_object()) {
    const auto it = o->find("kind");
    if (it == o->end()) throw SimJsonError("action: missing key kind");
    kind_value = &it->value();
    fields = *o;
  } else {
    throw SimJsonError("action: expected an object");
  }
  const auto kind = static_cast<ActionKind>(read_code(*kind_value, kActionKindCodes, "kind"));
  Action a;
  a.kind = kind;
  if (kind == ActionKind::staff) {
    if (const json::array* rest = fields.if_array(); rest && !rest->empty()) {
      throw SimJsonError("staff: expected 0 values, found " + std::to_string(rest->size()));
    }
    return a;
  }
  const RecordReader r(fields, kActionKindCodes[static_cast<std::size_t>(kind)], fields_of(kind));
  switch (kind) {
    case ActionKind::pitcher:
    case ActionKind::pinch_hit:
      a.id = read_i64(r.at(0), "id");
      break;
    case ActionKind::pinch_run:
      a.base = read_u64(r.at(0), "base");
      a.id = read_i64(r.at(1), "id");
      break;
    case ActionKind::defense:
      a.id = read_i64(r.at(0), "id");
      a.out = read_i64(r.at(1), "out");
      break;
    case ActionKind::switch_positions:
      a.a = read_i64(r.at(0), "a");
      a.b = read_i64(r.at(1), "b");
      break;
    case ActionKind::call:
      a.call = read_play_call(r.at(0));
      break;
    case ActionKind::staff:
      break;
  }
  return a;
}

std::vector<Action> read_actions(const json::value& v) {
  std::vector<Action> out;
  for (const json::value& a : read_array(v, "actions")) out.push_back(read_action(a));
  return out;
}

}  // namespace hm::app
