// Internal to the JSON text readers: drives a Boost.JSON SAX parser over a whole text and
// turns its failures into placed JsonReadErrors.
#pragma once

#include <cstddef>
#include <string_view>

#include <boost/json/basic_parser_impl.hpp>

#include "app/save/json_read_error.hpp"

namespace hm::app::json_text {

// Nesting allowed in stored JSON (Boost's default of 32 is tighter than needed).
inline constexpr std::size_t kMaxDepth = 128;

inline boost::json::parse_options feed_options() {
  boost::json::parse_options opt;
  opt.max_depth = kMaxDepth;
  return opt;
}

inline bool is_json_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where a handler event happened. The text is fed one byte at a time, so while byte i is
// fed `fed` is i (text.size() during the final flush). A string, literal or container ends
// on the byte being fed; a number only ends when the byte after it arrives.
struct FeedCursor {
  std::string_view text;
  std::size_t fed = 0;

  TextPosition after_token() const { return text_position(text, fed + 1); }
  TextPosition after_number() const { return text_position(text, fed); }
};

// Parses the whole text: one JSON value, blanks around it and nothing else. Handler
// exceptions pass through unchanged.
template <class Handler>
void feed(boost::json::basic_parser<Handler>& parser, FeedCursor& cursor) {
  const std::string_view text = cursor.text;
  boost::json::error_code ec;
  std::size_t pos = 0;
  while (pos < text.size() && !parser.done()) {
    cursor.fed = pos;
    const std::size_t n = parser.write_some(true, text.data() + pos, 1, ec);
    if (ec) throw JsonReadError(ec.message(), text_position(text, pos + 1));
    if (n == 0) break;  // the value ended before this byte
    pos += n;
  }
  if (!parser.done()) {
    cursor.fed = text.size();
    parser.write_some(false, text.data() + text.size(), 0, ec);
    if (ec) {
      bool blank = true;
      for (char c : text) blank = blank && is_json_blank(c);
      throw JsonReadError(blank ? "EOF while parsing a value" : ec.message(),
                          text_position(text, text.size()));
    }
  }
  while (pos < text.size() && is_json_blank(text[pos])) ++pos;
  if (pos < text.size()) throw JsonReadError("trailing characters", text_position(text, pos + 1));
}

}  // namespace hm::app::json_text
