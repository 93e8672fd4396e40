// A JSON document as a flat list of tokens, each with where it lies in the text, so a
// typed reader can walk it in text order, see repeated keys and place its errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

namespace hm::app {

enum class TokenKind : std::uint8_t {
  object_begin,
  object_end,
  array_begin,
  array_end,
  key,
  string,
  int64,
  uint64,
  double_,
  boolean,
  null,
};

struct JsonToken {
  TokenKind kind = TokenKind::null;
  std::size_t start = 0;  // offset of its first byte
  std::size_t end = 0;    // offset just past its last byte
  std::int64_t i = 0;     // int64 and boolean (0 or 1)
  std::uint64_t u = 0;
  double d = 0;
  std::size_t text_at = 0;  // key and string: their decoded text in JsonTokens::strings
  std::size_t text_size = 0;
};

struct JsonTokens {
  std::vector<JsonToken> tokens;
  std::string strings;  // the decoded keys and strings, back to back
  std::string_view text;  // the source; empty when read from a value (no positions)

  bool placed() const { return !text.empty(); }
  std::string_view string_of(const JsonToken& t) const {
    return std::string_view(strings).substr(t.text_at, t.text_size);
  }
};

// The tokens of the one JSON value the text holds (blanks may surround it). The parser's
// syntax errors, trailing text and an empty text throw JsonReadError with the position.
// Trailing commas pass the parser so the reader can name them. `text` must outlive the
// tokens.
JsonTokens tokenize_json_text(std::string_view text);

// The tokens of a parsed value, in member order; they carry no positions.
JsonTokens tokenize_json_value(const boost::json::value& v);

}  // namespace hm::app
