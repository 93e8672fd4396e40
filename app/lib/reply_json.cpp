/*
 * Writes JSON values as compact text, appended to one growing string. write_value walks the value
 * recursively and hands the leaves to the string, integer and double writers; the public functions
 * are thin entries, for callers that build a reply whole or piece by piece.
 */
#include "app/lib/reply_json.hpp"

#include <charconv>
#include <cmath>

#include <boost/json.hpp>

namespace hm::app {

namespace json = boost::json;

void append_json_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Runs of characters that need no escape go in whole.
  std::size_t plain = 0;
  // plain is the start of the text not yet copied. For a"b the loop stops at i = 1, appends a,
  // sets plain to 2 and writes the escape; the append after the loop adds b.
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Unsigned, as a negative char would look like a control character; UTF-8 bytes from 0x80 up
    // pass through unchanged.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s, plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(s, plain, s.size() - plain);
  out += '"';
}

namespace {

void write_double(std::string& out, double d) {
  // JSON has no infinity or NaN.
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  out += text;
  // Keeps a whole double a double: 3.0 prints as 3 and becomes 3.0, while 1e+30 has its e and
  // stays.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void write_value(std::string& out, const json::value& v) {
  switch (v.kind()) {
    case json::kind::null: out += "null"; break;
    case json::kind::bool_: out += v.get_bool() ? "true" : "false"; break;
    case json::kind::int64: append_json_integer(out, v.get_int64()); break;
    case json::kind::uint64: append_json_integer(out, v.get_uint64()); break;
    case json::kind::double_: write_double(out, v.get_double()); break;
    case json::kind::string: append_json_string(out, v.get_string()); break;
    case json::kind::array: {
      out += '[';
      bool first = true;
      for (const json::value& e : v.get_array()) {
        if (!first) out += ',';
        first = false;
        write_value(out, e);
      }
      out += ']';
      break;
    }
    case json::kind::object: {
      out += '{';
      bool first = true;
      for (const json::key_value_pair& kv : v.get_object()) {
        if (!first) out += ',';
        first = false;
        append_json_string(out, kv.key());
        out += ':';
        write_value(out, kv.value());
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string write_reply(const json::value& value) {
  std::string out;
  write_value(out, value);
  return out;
}

void append_reply(std::string& out, const json::value& value) { write_value(out, value); }

void append_json_double(std::string& out, double value) { write_double(out, value); }

}  // namespace hm::app
