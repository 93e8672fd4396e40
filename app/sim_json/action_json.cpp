/*
 * Converts actions to JSON and back, from stored text or from a parsed value. Both sources are
 * turned into tokens first, so read_action applies one set of rules to them. It works in two
 * passes: the first finds the kind and notes where the other values start, and the second reads
 * those values as the kind's fields. Writing and reading share the code tables, whose order must
 * match the engine's enums because the enum value is the index.
 */
#include "app/sim_json/action_json.hpp"

#include <span>

#include <boost/json.hpp>

#include "app/lib/reply_json.hpp"
#include "app/sim_json/token_reader.hpp"

namespace hm::app {

namespace json = boost::json;
using engine::Action;
using engine::ActionKind;

// Writes just the fields that belong to the kind, in the order variant_of lists them. A pinch run
// to base 1 by id 57 becomes {"kind":"pinch_run","base":1,"id":57}, and staff has the kind alone.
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

void serialize_advice_entry(json::object& out, std::string_view key,
                            const std::optional<Action>& advice) {
  if (advice) {
    out[key] = serialize_action(*advice);
  } else {
    // The key is written even without advice, so a reader finds null rather than a missing key.
    out[key] = nullptr;
  }
}

void serialize_calls_entry(json::object& out, std::string_view key,
                           const std::vector<engine::PlayCall>& calls) {
  json::array a;
  for (engine::PlayCall c : calls) a.emplace_back(kPlayCallCodes[static_cast<std::size_t>(c)]);
  out[key] = std::move(a);
}

std::string serialize_actions(const std::vector<Action>& actions) {
  json::array out;
  out.reserve(actions.size());
  for (const Action& a : actions) out.push_back(serialize_action(a));
  return write_reply(out);
}

namespace {

struct Variant {
  std::string_view name;  // as in "struct variant Action::PinchRun"
  std::span<const std::string_view> fields;
};

// The field order is also the order of the array form, so swapping two names would change how
// stored arrays are read. The name tables are static because the returned span only points at
// them.
Variant variant_of(ActionKind kind) {
  static constexpr std::string_view kId[] = {"id"};
  static constexpr std::string_view kPinchRun[] = {"base", "id"};
  static constexpr std::string_view kDefense[] = {"id", "out"};
  static constexpr std::string_view kSwitch[] = {"a", "b"};
  static constexpr std::string_view kCall[] = {"call"};
  switch (kind) {
    case ActionKind::pitcher: return {"Pitcher", kId};
    case ActionKind::pinch_hit: return {"PinchHit", kId};
    case ActionKind::pinch_run: return {"PinchRun", kPinchRun};
    case ActionKind::defense: return {"Defense", kDefense};
    case ActionKind::switch_positions: return {"Switch", kSwitch};
    case ActionKind::call: return {"Call", kCall};
    case ActionKind::staff: break;
  }
  return {"Staff", {}};
}

// The kind's code, read where it stands.
ActionKind read_kind(TokenReader& in) {
  // Checked first because a kind must be text; unlike a call, it can't be given by number.
  if (in.peek().kind != TokenKind::string) in.fail_type("variant identifier");
  return static_cast<ActionKind>(in.read_code(kActionKindCodes));
}

// A call by its code, or by its number in the order of the calls.
engine::PlayCall read_call(TokenReader& in) {
  const JsonToken& t = in.peek();
  if (t.kind == TokenKind::int64 || t.kind == TokenKind::uint64) {
    in.next();
    // The two integer kinds need separate tests, as only the signed one can be negative. Numbers 0
    // to 3 pass, so 1 is a bunt, and both -1 and 4 are refused.
    const bool fits = t.kind == TokenKind::uint64 ? t.u < kPlayCallCodes.size()
                                                  : t.i >= 0 && t.i < 4;
    if (!fits) {
      in.fail("invalid value: " + in.unexpected(t) + ", expected variant index 0 <= i < 4",
              t.end);
    }
    return static_cast<engine::PlayCall>(t.kind == TokenKind::uint64 ? t.u
                                                                     : static_cast<std::uint64_t>(t.i));
  }
  return static_cast<engine::PlayCall>(in.read_code(kPlayCallCodes));
}

// Expects a name from variant_of's tables; the final branch takes whatever is left as "call", so a
// new field needs a branch before it. The signed and unsigned reads differ by field: a base can't
// be negative, an id can.
void read_field(TokenReader& in, Action& a, std::string_view field) {
  if (field == "id") {
    a.id = in.read_i64();
  } else if (field == "base") {
    a.base = in.read_u64();
  } else if (field == "out") {
    a.out = in.read_i64();
  } else if (field == "a") {
    a.a = in.read_i64();
  } else if (field == "b") {
    a.b = in.read_i64();
  } else {
    a.call = read_call(in);
  }
}

// A value noted in the first pass: its key and the index of its first token, where the second pass
// starts reading.
struct Entry {
  std::string_view key;  // empty for an element of the array form
  std::size_t token = 0;
};

// The variant's fields from the entries gathered with the kind, every fault placed at
// `end`, just past the action.
Action read_fields(TokenReader& in, ActionKind kind, const std::vector<Entry>& entries,
                   bool as_array, std::size_t end) {
  Action a;
  a.kind = kind;
  const Variant v = variant_of(kind);
  const std::size_t n = v.fields.size();
  if (as_array) {
    // The kind isn't among the entries, so the counts cover fields only. ["defense",7] has one
    // entry for two fields and fails with "invalid length 1, expected struct variant
    // Action::Defense with 2 elements".
    if (entries.size() != n) {
      const std::string expected =
          entries.size() < n ? "struct variant Action::" + std::string(v.name) + " with " +
                                   std::to_string(n) + (n == 1 ? " element" : " elements")
                             : std::to_string(n) + " elements in sequence";
      in.fail("invalid length " + std::to_string(entries.size()) + ", expected " + expected, end);
    }
    for (std::size_t i = 0; i < n; ++i) {
      TokenReader field = in.pinned_at(entries[i].token, end);
      read_field(field, a, v.fields[i]);
    }
    return a;
  }
  if (kind == ActionKind::staff) return a;
  // Two slots suffice because no variant lists more than two fields; a longer one needs a larger
  // array.
  std::array<bool, 2> seen{};
  for (const Entry& e : entries) {
    std::size_t i = 0;
    while (i < n && v.fields[i] != e.key) ++i;
    // Unknown keys are passed over before the duplicate test, so repeating one is no error.
    if (i == n) continue;
    if (seen[i]) in.fail("duplicate field `" + std::string(e.key) + "`", end);
    seen[i] = true;
    TokenReader field = in.pinned_at(e.token, end);
    read_field(field, a, v.fields[i]);
  }
  // Runs after the loop, so a bad or repeated field is reported ahead of a missing one.
  for (std::size_t i = 0; i < n; ++i) {
    if (!seen[i]) in.fail("missing field `" + std::string(v.fields[i]) + "`", end);
  }
  return a;
}

}  // namespace

// In the object form the kind may come after the fields, which is why they are gathered before
// being read. For {"id":12,"kind":"pitcher"} the position of 12 is noted, the kind is read, and
// the closing brace starts read_fields, which sets id to 12. In the array form the kind must come
// first.
Action read_action(TokenReader& in) {
  const JsonToken& open = in.peek();
  std::vector<Entry> entries;
  if (open.kind == TokenKind::array_begin) {
    in.next();
    if (in.peek().kind == TokenKind::array_end) {
      in.fail("invalid length 0, expected internally tagged enum Action", in.next().end);
    }
    const ActionKind kind = read_kind(in);
    while (in.peek().kind != TokenKind::array_end) {
      // The index is taken before skip_value, while it still points at the value's first token.
      entries.push_back({{}, in.index()});
      in.skip_value();
    }
    return read_fields(in, kind, entries, true, in.next().end);
  }
  if (open.kind != TokenKind::object_begin) in.fail_type("internally tagged enum Action");
  in.next();
  std::optional<ActionKind> kind;
  for (;;) {
    const JsonToken& key = in.next();
    if (key.kind == TokenKind::object_end) {
      // Without a kind the fields have no meaning, so this is reported before their values are
      // looked at.
      if (!kind) in.fail("missing field `kind`", key.end);
      return read_fields(in, *kind, entries, false, key.end);
    }
    const std::string_view name = in.string_of(key);
    if (name == "kind") {
      // A second kind fails at once, without waiting for the end of the object as a repeated field
      // does.
      if (kind) in.fail("duplicate field `kind`", key.end);
      kind = read_kind(in);
      continue;
    }
    entries.push_back({name, in.index()});
    in.skip_value();
  }
}

std::vector<Action> read_actions_text(std::string_view text) {
  const JsonTokens tokens = tokenize_json_text(text);
  TokenReader in(tokens);
  std::vector<Action> out;
  in.read_list([&] { out.push_back(read_action(in)); });
  return out;
}

// The value is turned into tokens rather than read directly, so arguments and stored text can't
// drift apart in what they accept.
Action read_action_value(const json::value& v) {
  const JsonTokens tokens = tokenize_json_value(v);
  TokenReader in(tokens);
  return read_action(in);
}

}  // namespace hm::app
