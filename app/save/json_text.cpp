/*
 * Parses stored JSON by feeding the text to a SAX parser whose handler pushes each finished piece
 * onto a value stack. The stack collapses the pieces into arrays and objects as these close, and
 * the finished value is released at the end. Both entry points share this path; the stricter one
 * also gives the handler the feed cursor, which turns on the key check and supplies the error's
 * position.
 */
#include "app/save/json_text.hpp"

#include <string>
#include <vector>

#include <boost/json/value_stack.hpp>

#include "app/save/json_text_feed.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Builds the value exactly as Boost's own parser does; with a cursor, a key given twice in
// one object is refused where it ends (Boost keeps one of the two silently).
struct ValueHandler {
  // The parser requires these four limits; the largest size_t in effect lifts them.
  static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);

  json::value_stack st;
  // Null turns the duplicate check off, and then `keys` and `key` stay unused.
  const json_text::FeedCursor* unique_keys = nullptr;
  std::vector<std::vector<std::string>> keys;  // per open object, with unique_keys
  // The bytes of the key being read, gathered across its parts.
  std::string key;

  bool on_document_begin(json::error_code&) { return true; }
  bool on_document_end(json::error_code&) { return true; }
  bool on_object_begin(json::error_code&) {
    if (unique_keys != nullptr) keys.emplace_back();
    return true;
  }
  bool on_object_end(std::size_t n, json::error_code&) {
    // Drops the closed object's keys, so the enclosing object's list is last again. A key may thus
    // recur at another depth, as in {"a":{"a":1}}.
    if (unique_keys != nullptr) keys.pop_back();
    st.push_object(n);
    return true;
  }
  bool on_array_begin(json::error_code&) { return true; }
  bool on_array_end(std::size_t n, json::error_code&) {
    st.push_array(n);
    return true;
  }
  // The text is fed byte by byte, so a key can arrive in several parts; on_key then brings its
  // last part, which may be empty.
  bool on_key_part(json::string_view s, std::size_t, json::error_code&) {
    if (unique_keys != nullptr) key.append(s.data(), s.size());
    st.push_chars(s);
    return true;
  }
  bool on_key(json::string_view s, std::size_t, json::error_code&) {
    // Runs before the push, while `s` is still only the last part of the key.
    if (unique_keys != nullptr) check_unique(s);
    st.push_key(s);
    return true;
  }
  bool on_string_part(json::string_view s, std::size_t, json::error_code&) {
    st.push_chars(s);
    return true;
  }
  bool on_string(json::string_view s, std::size_t, json::error_code&) {
    st.push_string(s);
    return true;
  }
  // Parts of a number can be ignored, because the number callbacks below receive the finished
  // value.
  bool on_number_part(json::string_view, json::error_code&) { return true; }
  bool on_int64(std::int64_t i, json::string_view, json::error_code&) {
    st.push_int64(i);
    return true;
  }
  bool on_uint64(std::uint64_t u, json::string_view, json::error_code&) {
    st.push_uint64(u);
    return true;
  }
  bool on_double(double d, json::string_view, json::error_code&) {
    st.push_double(d);
    return true;
  }
  bool on_bool(bool b, json::error_code&) {
    st.push_bool(b);
    return true;
  }
  bool on_null(json::error_code&) {
    st.push_null();
    return true;
  }
  bool on_comment_part(json::string_view, json::error_code&) { return true; }
  bool on_comment(json::string_view, json::error_code&) { return true; }

  void check_unique(json::string_view last_part) {
    key.append(last_part.data(), last_part.size());
    std::vector<std::string>& seen = keys.back();
    for (const std::string& k : seen) {
      if (k == key) throw JsonReadError("duplicate field `" + key + "`", unique_keys->after_token());
    }
    seen.push_back(std::move(key));
    // A moved-from string has no defined content, so it is emptied before the next key is
    // gathered.
    key.clear();
  }
};

json::value parse_with(std::string_view text, bool refuse_duplicate_keys) {
  json::basic_parser<ValueHandler> parser(json_text::feed_options());
  // The value stack must be reset before a new value is built on it.
  parser.handler().st.reset();
  json_text::FeedCursor cursor{text};
  // The handler keeps a pointer to this cursor and sees it advance as feed moves it, so the cursor
  // has to outlive the feeding.
  if (refuse_duplicate_keys) parser.handler().unique_keys = &cursor;
  json_text::feed(parser, cursor);
  // Reached only after a complete value, since feed throws otherwise; the stack then holds just
  // that value.
  return parser.handler().st.release();
}

}  // namespace

json::value parse_json_text(std::string_view text) { return parse_with(text, false); }

json::value parse_json_text_unique_keys(std::string_view text) { return parse_with(text, true); }

}  // namespace hm::app
