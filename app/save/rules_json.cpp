/*
 * Converts Rules to and from JSON, with one shared index, the position in kRuleKeys, tying key
 * names, array slots and read_rule's cases together. Stored text goes through a Boost.JSON
 * basic_parser whose RulesHandler collects each rule's value on a value stack, reads it when it
 * ends and attaches the text position to errors. An already parsed value takes deserialize_rules,
 * which walks the object or array and calls the same read_rule without positions. Both start from
 * a default Rules, so absent keys and missing array slots keep their defaults.
 */
#include "app/save/rules_json.hpp"

#include <array>
#include <limits>

#include <boost/json/serialize.hpp>
#include <boost/json/value_stack.hpp>

#include "app/lib/args.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/json_read_error.hpp"
#include "app/save/json_text_feed.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

constexpr std::size_t kRuleCount = 9;
// The order is the array form's slot order and must match the cases of read_rule: "promotion" is
// slot 8 and case 8.
constexpr std::array<std::string_view, kRuleCount> kRuleKeys = {
    "field",           "automatic_bids", "conference_tournaments",
    "hosting_standards", "conference_weekends", "midweek_games",
    "coach_firing",    "conference_invites", "promotion"};
constexpr std::size_t kConferenceTournamentsIndex = 2;
// One past the last slot, so it matches no rule and falls into read_rule's default case.
constexpr std::size_t kUnknownKey = kRuleCount;

std::size_t rule_index(std::string_view key) {
  for (std::size_t i = 0; i < kRuleCount; ++i) {
    if (kRuleKeys[i] == key) return i;
  }
  return kUnknownKey;
}

// Reads an integer that must fit T: for a std::uint8_t, 3 is taken, 300 and -1 are an invalid
// value, and 2.0 or "3" an invalid type.
template <class T>
T read_integer(const json::value& v, std::string_view expected) {
  if (v.is_int64()) {
    const std::int64_t x = v.get_int64();
    // The x > 0 test keeps negatives out of the unsigned comparison, where -5 would turn into a
    // huge number and be refused even for a signed T.
    if (x < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (x > 0 && static_cast<std::uint64_t>(x) > std::numeric_limits<T>::max())) {
      throw JsonReadError(invalid_value(v, expected));
    }
    return static_cast<T>(x);
  }
  // The Boost.JSON parser uses uint64 only for integers above the int64 maximum, so of the types
  // read here only std::uint64_t can accept one from parsed text.
  if (v.is_uint64()) {
    if (v.get_uint64() > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
      throw JsonReadError(invalid_value(v, expected));
    }
    return static_cast<T>(v.get_uint64());
  }
  throw JsonReadError(invalid_type(v, expected));
}

bool read_bool(const json::value& v) {
  if (!v.is_bool()) throw JsonReadError(invalid_type(v, "a boolean"));
  return v.get_bool();
}

void read_rule(Rules& rules, std::size_t index, const json::value& v) {
  switch (index) {
    case 0: rules.field = read_integer<std::uint64_t>(v, "u64"); return;
    case 1: rules.automatic_bids = read_bool(v); return;
    case 2: rules.conference_tournaments = deserialize_conference_tournaments(v); return;
    case 3: rules.hosting_standards = read_bool(v); return;
    case 4: rules.conference_weekends = read_integer<std::int32_t>(v, "i32"); return;
    case 5: rules.midweek_games = read_bool(v); return;
    case 6: rules.coach_firing = read_bool(v); return;
    case 7: rules.conference_invites = read_bool(v); return;
    case 8: rules.promotion = read_integer<std::uint8_t>(v, "u8"); return;
    default: return;  // an unknown key's value is skipped
  }
}

// Reads the rules as the parser reports them, so every error is found in text order and
// placed where it happened. Each value directly under the top-level object or array is
// collected with a value stack and read as soon as it ends.
class RulesHandler {
 public:
  // basic_parser requires these four limits of its handler; the largest size_t means no limit
  // here.
  static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);

  // The cursor is held by reference and must outlive the handler.
  explicit RulesHandler(const json_text::FeedCursor& cursor) : cursor_(cursor) {}

  Rules rules;

  bool on_document_begin(json::error_code&) { return true; }
  bool on_document_end(json::error_code&) { return true; }

  bool on_object_begin(json::error_code&) { return open(Top::object); }
  bool on_array_begin(json::error_code&) { return open(Top::array); }
  bool on_object_end(std::size_t n, json::error_code&) {
    // The top-level container was never pushed, so its end only closes the depth; a nested one
    // becomes a value on the stack.
    if (--depth_ == 0) return true;
    st_.push_object(n);
    if (depth_ == 1) {
      // A repeated key collapses in the value stack; the parser's count still shows it.
      if (index_ == kConferenceTournamentsIndex && n != 1) {
        fail("invalid value: map, expected map with a single key", cursor_.after_token());
      }
      value_done(cursor_.after_token());
    }
    return true;
  }
  bool on_array_end(std::size_t n, json::error_code&) {
    if (--depth_ == 0) return true;
    st_.push_array(n);
    if (depth_ == 1) value_done(cursor_.after_token());
    return true;
  }

  // A long key can arrive in pieces: at depth 1 they gather in key_, deeper ones belong to the
  // value being collected.
  bool on_key_part(json::string_view s, std::size_t, json::error_code&) {
    if (depth_ == 1) {
      key_.append(s.data(), s.size());
    } else {
      st_.push_chars(s);
    }
    return true;
  }
  bool on_key(json::string_view s, std::size_t, json::error_code&) {
    if (depth_ != 1) {
      st_.push_key(s);
      return true;
    }
    key_.append(s.data(), s.size());
    index_ = rule_index(key_);
    if (index_ != kUnknownKey) {
      // Only known keys are checked, so an unknown key may repeat.
      if (seen_[index_]) fail("duplicate field `" + key_ + "`", cursor_.after_token());
      seen_[index_] = true;
    }
    key_.clear();
    return true;
  }

  bool on_string_part(json::string_view s, std::size_t, json::error_code&) {
    start_value();
    st_.push_chars(s);
    return true;
  }
  bool on_string(json::string_view s, std::size_t, json::error_code&) {
    start_value();
    st_.push_string(s);
    // At depth 0 or 1 a scalar is a whole value by itself; deeper it is only part of the one being
    // collected.
    if (depth_ <= 1) value_done(cursor_.after_token());
    return true;
  }
  // The digits can be ignored because the finished number arrives through on_int64, on_uint64 or
  // on_double.
  bool on_number_part(json::string_view, json::error_code&) { return true; }
  bool on_int64(std::int64_t i, json::string_view, json::error_code&) {
    start_value();
    st_.push_int64(i);
    if (depth_ <= 1) value_done(cursor_.after_number());
    return true;
  }
  bool on_uint64(std::uint64_t u, json::string_view, json::error_code&) {
    start_value();
    st_.push_uint64(u);
    if (depth_ <= 1) value_done(cursor_.after_number());
    return true;
  }
  bool on_double(double d, json::string_view, json::error_code&) {
    start_value();
    st_.push_double(d);
    if (depth_ <= 1) value_done(cursor_.after_number());
    return true;
  }
  bool on_bool(bool b, json::error_code&) {
    start_value();
    st_.push_bool(b);
    if (depth_ <= 1) value_done(cursor_.after_token());
    return true;
  }
  bool on_null(json::error_code&) {
    start_value();
    st_.push_null();
    if (depth_ <= 1) value_done(cursor_.after_token());
    return true;
  }
  bool on_comment_part(json::string_view, json::error_code&) { return true; }
  bool on_comment(json::string_view, json::error_code&) { return true; }

 private:
  enum class Top { none, object, array };

  [[noreturn]] static void fail(const std::string& description, TextPosition at) {
    throw JsonReadError(description, at);
  }

  bool open(Top kind) {
    // Opening the top-level container only records its kind. A container directly under it starts
    // a value, and must do so before depth_ grows, since start_value ignores anything deeper than
    // 1.
    if (depth_ == 0) {
      top_ = kind;
    } else {
      start_value();
    }
    ++depth_;
    return true;
  }

  // The first event of a value; only values at the top or directly under it start a
  // collection, deeper ones go into the one under way.
  void start_value() {
    if (depth_ > 1 || collecting_) return;
    collecting_ = true;
    st_.reset();
    if (top_ == Top::array) {
      // An array has no keys, so the slot number is the rule index; a tenth element fails as soon
      // as it starts.
      if (element_ == kRuleCount) fail("trailing characters", cursor_.after_token());
      index_ = element_++;
    }
  }

  void value_done(TextPosition at) {
    collecting_ = false;
    const json::value v = st_.release();
    // A document that is a lone scalar ends here at depth 0, where no rule index applies.
    if (depth_ == 0) fail(invalid_type(v, "struct Rules"), at);
    // Anything but a string or an object cannot begin this rule's value.
    if (index_ == kConferenceTournamentsIndex && !v.is_string() && !v.is_object()) {
      fail("expected value", at);
    }
    try {
      read_rule(rules, index_, v);
    } catch (const JsonReadError& e) {
      // read_rule knows nothing of positions, so its error is given the position after the value
      // here.
      throw e.placed(at);
    }
  }

  const json_text::FeedCursor& cursor_;
  json::value_stack st_;
  Top top_ = Top::none;
  std::size_t depth_ = 0;
  bool collecting_ = false;
  std::string key_;
  std::size_t index_ = kUnknownKey;
  std::size_t element_ = 0;
  std::array<bool, kRuleCount> seen_{};
};

}  // namespace

Rules deserialize_rules(const json::value& v) {
  Rules rules;
  if (const json::object* o = v.if_object()) {
    for (const auto& member : *o) read_rule(rules, rule_index(member.key()), member.value());
    return rules;
  }
  if (const json::array* a = v.if_array()) {
    if (a->size() > kRuleCount) {
      throw JsonReadError("invalid length " + std::to_string(a->size()) +
                          ", expected fewer elements in array");
    }
    for (std::size_t i = 0; i < a->size(); ++i) read_rule(rules, i, (*a)[i]);
    return rules;
  }
  throw JsonReadError(invalid_type(v, "struct Rules"));
}

Rules read_rules_text(std::string_view text) {
  // Declared before the parser, whose handler holds a reference to it.
  json_text::FeedCursor cursor{text};
  json::basic_parser<RulesHandler> parser(json_text::feed_options(), cursor);
  json_text::feed(parser, cursor);
  return parser.handler().rules;
}

json::object rules_json(const Rules& r) {
  // A Boost.JSON object keeps insertion order, so the order of these lines is the order of the
  // keys in the stored text.
  json::object out;
  out["field"] = r.field;
  out["automatic_bids"] = r.automatic_bids;
  out["conference_tournaments"] = engine::conference_tournaments_text(r.conference_tournaments);
  out["hosting_standards"] = r.hosting_standards;
  out["conference_weekends"] = r.conference_weekends;
  out["midweek_games"] = r.midweek_games;
  out["coach_firing"] = r.coach_firing;
  out["conference_invites"] = r.conference_invites;
  out["promotion"] = r.promotion;
  return out;
}

std::string serialize_rules(const Rules& rules) { return json::serialize(rules_json(rules)); }

}  // namespace hm::app
