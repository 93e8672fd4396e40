/*
 * Runs Boost.JSON's streaming parser with a handler that keeps just the outermost value's kind and
 * its direct members. A depth counter decides what is kept: 0 is the top level, 1 a direct member,
 * and anything deeper passes through unrecorded. Keys and number signs are held in the handler
 * until the value they belong to is complete, because the parser may deliver either in pieces.
 */
#include "app/services/settings_json_scan.hpp"

#include <boost/json/basic_parser_impl.hpp>

namespace hm::app {

namespace json = boost::json;

namespace {

class TopLevelHandler {
 public:
  // Converted to std::size_t, -1 is the largest value, so the handler sets no practical limit on
  // sizes.
  static constexpr std::size_t max_array_size = -1;
  static constexpr std::size_t max_object_size = -1;
  static constexpr std::size_t max_string_size = -1;
  static constexpr std::size_t max_key_size = -1;

  JsonTopLevel result;

  bool on_document_begin(json::error_code&) { return true; }
  bool on_document_end(json::error_code&) { return true; }

  bool on_array_begin(json::error_code&) { return open(JsonKind::Array); }
  bool on_array_end(std::size_t, json::error_code&) { return close(); }
  bool on_object_begin(json::error_code&) { return open(JsonKind::Object); }
  bool on_object_end(std::size_t, json::error_code&) { return close(); }

  bool on_string_part(json::string_view, std::size_t, json::error_code&) { return true; }
  bool on_string(json::string_view, std::size_t, json::error_code&) {
    return scalar(JsonKind::String);
  }
  // Keys below the top level are ignored; otherwise their text would run into the key of the next
  // direct member.
  bool on_key_part(json::string_view s, std::size_t, json::error_code&) {
    if (depth_ == 1) key_.append(s.data(), s.size());
    return true;
  }
  bool on_key(json::string_view s, std::size_t, json::error_code&) {
    // This is the last piece of the key, so it is appended to what on_key_part gathered rather
    // than replacing it.
    if (depth_ == 1) key_.append(s.data(), s.size());
    return true;
  }

  bool on_number_part(json::string_view s, json::error_code&) {
    if (!s.empty() && s.front() == '-') number_signed_ = true;
    started_number_ = true;
    return true;
  }
  bool on_int64(std::int64_t i, json::string_view s, json::error_code&) {
    // The sign is taken before the depth is considered, because number_sign also resets the state
    // for the next number. For "-5" the member is Int64 with no unsigned_integer; for "5" it holds
    // 5.
    bool sign = number_sign(s);
    JsonMember* m = member(JsonKind::Int64);
    if (m != nullptr && !sign) m->unsigned_integer = static_cast<std::uint64_t>(i);
    return true;
  }
  bool on_uint64(std::uint64_t u, json::string_view s, json::error_code&) {
    bool sign = number_sign(s);
    JsonMember* m = member(JsonKind::Uint64);
    if (m != nullptr && !sign) m->unsigned_integer = u;
    return true;
  }
  bool on_double(double, json::string_view s, json::error_code&) {
    // The result is dropped, but the call is still needed to clear the sign flags.
    number_sign(s);
    return scalar(JsonKind::Double);
  }
  bool on_bool(bool b, json::error_code&) {
    if (JsonMember* m = member(JsonKind::Bool)) m->boolean = b;
    return true;
  }
  bool on_null(json::error_code&) { return scalar(JsonKind::Null); }

  bool on_comment_part(json::string_view, json::error_code&) { return true; }
  bool on_comment(json::string_view, json::error_code&) { return true; }

 private:
  // Records a value at the current depth: the top level itself, or a direct member.
  JsonMember* member(JsonKind kind) {
    if (depth_ == 0) {
      result.kind = kind;
      return nullptr;
    }
    if (depth_ != 1) return nullptr;
    result.members.push_back({std::move(key_), kind, false, std::nullopt});
    // A moved-from string has no guaranteed content, so it is cleared before the next key is
    // appended.
    key_.clear();
    return &result.members.back();
  }
  bool scalar(JsonKind kind) {
    member(kind);
    return true;
  }
  bool open(JsonKind kind) {
    // The container is recorded at its parent's depth, before the step down. In {"a":[1]} the
    // object sets the top kind at depth 0, "a" becomes an Array member at depth 1, and the 1 at
    // depth 2 is dropped.
    member(kind);
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }
  // Whether the number just finished, split over parts or not, began with a minus sign.
  bool number_sign(json::string_view last) {
    // When a number was split, the last piece no longer shows its start, so the flag saved from
    // the parts decides.
    bool sign = started_number_ ? number_signed_ : (!last.empty() && last.front() == '-');
    started_number_ = false;
    number_signed_ = false;
    return sign;
  }

  int depth_ = 0;
  std::string key_;
  bool started_number_ = false;
  bool number_signed_ = false;
};

}  // namespace

std::optional<JsonTopLevel> scan_json_top_level(std::string_view text) {
  json::basic_parser<TopLevelHandler> parser(json::parse_options{});
  json::error_code ec;
  // Passing false says no more input follows, so a text that stops midway is an error. The parser
  // stops after one value, and a count short of the size means something else came after it, as in
  // "{} x".
  std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
  if (ec || used < text.size()) return std::nullopt;
  return std::move(parser.handler().result);
}

}  // namespace hm::app
