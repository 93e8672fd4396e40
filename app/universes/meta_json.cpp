/*
 * Reads and writes the text of universe.json, which holds a name and an optional object of naming
 * strings. The reader makes one forward pass with a cursor: read_meta takes the outer object,
 * read_naming the inner one, and skip_value steps over members it does not know. A failure throws
 * ReadError with a position, and parse_meta turns it into the string alternative of its result.
 * The writer puts out the name and then each naming field in table order.
 */
#include "app/universes/meta_json.hpp"

#include <charconv>
#include <optional>
#include <stdexcept>

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/lib/reply_json.hpp"
#include "app/universes/naming_json.hpp"
#include "engine/universe/unicode_text.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Bounds the recursion of skip_value, so deeply nested text ends in an error and not in an
// exhausted stack. An unknown member's value has depth 1, so a value inside 128 nested arrays has
// depth 129 and is refused.
constexpr int kMaxDepth = 128;

// Can be thrown at any depth of the reader and is caught in parse_meta, so the reading methods
// return only values.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A cursor over the text that reports errors with the line and column of the last byte it
// has looked at, as serde-style readers do.
class StrictReader {
 public:
  // Keeps a view and no copy, so the text must outlive the reader.
  explicit StrictReader(std::string_view text) : text_(text) {}

  Meta read_meta() {
    skip_ws();
    if (at_end()) fail_at_end("EOF while parsing a value");
    if (peek() != '{') fail_peeked(invalid_type(peek_value_kind(), "struct Meta"));
    ++pos_;
    std::optional<std::string> name;
    std::optional<engine::Naming> naming;
    // next_key clears this flag once it has found a key; from then on it demands a comma before
    // the next one.
    bool first = true;
    while (true) {
      std::optional<std::string> key = next_key(first);
      if (!key) break;
      if (*key == "name") {
        // Reported before the colon is read, so the position is the closing quote of the repeated
        // key.
        if (name) fail_consumed("duplicate field `name`");
        expect_colon();
        name = read_string_value();
      } else if (*key == "naming") {
        if (naming) fail_consumed("duplicate field `naming`");
        expect_colon();
        naming = read_naming();
      } else {
        // An unknown member is passed over, but its syntax is still checked, and a mistake inside
        // it fails the whole file.
        expect_colon();
        skip_value(1);
      }
    }
    if (!name) fail_consumed("missing field `name`");
    skip_ws();
    if (!at_end()) fail_peeked("trailing characters");
    // A file without `naming` gets the default naming.
    return Meta{std::move(*name), naming ? std::move(*naming) : engine::default_naming()};
  }

 private:
  engine::Naming read_naming() {
    skip_ws();
    if (at_end()) fail_at_end("EOF while parsing a value");
    if (peek() != '{') fail_value_type("struct Naming");
    ++pos_;
    // Starting from the defaults lets a file give only some of the fields; the others keep their
    // default text.
    engine::Naming naming = engine::default_naming();
    // Needed because the fields are already filled with defaults, so their content cannot show
    // whether a key has appeared before.
    bool seen[engine::kNamingFieldCount] = {};
    bool first = true;
    while (true) {
      std::optional<std::string> key = next_key(first);
      if (!key) break;
      std::optional<std::size_t> index = naming_key_index(*key);
      // Stricter than the outer object: an unknown key here is an error, so a misspelt field does
      // not silently leave the default in place.
      if (!index) fail_consumed(unknown_naming_field(*key));
      if (seen[*index]) fail_consumed("duplicate field `" + *key + "`");
      seen[*index] = true;
      expect_colon();
      engine::naming_field(naming, *index) = read_string_value();
    }
    return naming;
  }

  // The next member's key, or nothing at the closing brace (which it consumes).
  std::optional<std::string> next_key(bool& first) {
    skip_ws();
    if (at_end()) fail_at_end("EOF while parsing an object");
    // A comma followed by '}' is refused below, so a '}' here always closes the object.
    if (peek() == '}') {
      ++pos_;
      return std::nullopt;
    }
    if (!first) {
      if (peek() != ',') fail_peeked("expected `,` or `}`");
      ++pos_;
      skip_ws();
      if (at_end()) fail_at_end("EOF while parsing a value");
      if (peek() == '}') fail_peeked("trailing comma");
    }
    first = false;
    if (peek() != '"') fail_peeked("key must be a string");
    ++pos_;
    return read_string_body();
  }

  void expect_colon() {
    skip_ws();
    if (at_end()) fail_at_end("EOF while parsing an object");
    if (peek() != ':') fail_peeked("expected `:`");
    ++pos_;
  }

  std::string read_string_value() {
    skip_ws();
    if (at_end()) fail_at_end("EOF while parsing a value");
    if (peek() != '"') fail_value_type("a string");
    ++pos_;
    return read_string_body();
  }

  // After the opening quote; consumes the closing one.
  std::string read_string_body() {
    std::string out;
    while (true) {
      if (at_end()) fail_at_end("EOF while parsing a string");
      // The byte is consumed before it is judged, so fail_consumed below points at the offending
      // byte itself.
      const char c = text_[pos_++];
      if (c == '"') return out;
      // Without the cast, bytes of 0x80 and above are negative where char is signed, and non-ASCII
      // text would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) {
        fail_consumed("control character (\\u0000-\\u001F) found while parsing a string");
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_end()) fail_at_end("EOF while parsing a string");
      const char e = text_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': engine::append_utf8(out, read_unicode_escape()); break;
        default: fail_consumed("invalid escape");
      }
    }
  }

  char32_t read_hex4() {
    char32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      if (at_end()) fail_at_end("EOF while parsing a string");
      const char c = text_[pos_++];
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) fail_consumed("invalid escape");
      // Each digit moves the earlier ones up by four bits: 00E9 builds 0, 0, 0xE and then 0xE9.
      v = (v << 4) | static_cast<char32_t>(d);
    }
    return v;
  }

  char32_t read_unicode_escape() {
    const char32_t first = read_hex4();
    // A second surrogate half cannot come first, and a lone half has no valid UTF-8 form.
    if (first >= 0xDC00 && first <= 0xDFFF) fail_consumed("lone leading surrogate in hex escape");
    if (first < 0xD800 || first > 0xDBFF) return first;
    if (pos_ + 1 >= text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u') {
      if (pos_ >= text_.size()) fail_at_end("EOF while parsing a string");
      fail_peeked("unexpected end of hex escape");
    }
    pos_ += 2;
    const char32_t second = read_hex4();
    if (second < 0xDC00 || second > 0xDFFF) fail_consumed("lone leading surrogate in hex escape");
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  }

  // Moves the cursor past one value of any kind and throws if it is malformed; what is read is
  // dropped.
  void skip_value(int depth) {
    if (depth > kMaxDepth) fail_consumed("recursion limit exceeded");
    skip_ws();
    if (at_end()) fail_at_end("EOF while parsing a value");
    const char c = peek();
    if (c == '"') {
      ++pos_;
      read_string_body();
    } else if (c == '{') {
      ++pos_;
      bool first = true;
      // The condition tests whether a key is present, not its text, so an empty key "" does not
      // end the loop.
      while (next_key(first)) {
        expect_colon();
        skip_value(depth + 1);
      }
    } else if (c == '[') {
      ++pos_;
      skip_ws();
      // The empty list is handled before the loop, because each round of the loop begins by
      // demanding a value.
      if (!at_end() && peek() == ']') {
        ++pos_;
        return;
      }
      while (true) {
        skip_value(depth + 1);
        skip_ws();
        if (at_end()) fail_at_end("EOF while parsing a list");
        if (peek() == ']') {
          ++pos_;
          return;
        }
        if (peek() != ',') fail_peeked("expected `,` or `]`");
        ++pos_;
        skip_ws();
        // Caught here because skip_value would report the bracket as a missing value. If the text
        // ends after the comma, the next round reports that.
        if (!at_end() && peek() == ']') fail_peeked("trailing comma");
      }
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      read_number();
    } else {
      read_literal();
    }
  }

  json::value read_literal() {
    for (auto [word, value] : {std::pair<std::string_view, json::value>{"true", true},
                               {"false", false},
                               {"null", nullptr}}) {
      // The first letter picks the word and the rest must match it. What follows is left to the
      // caller: in `truex` the x is refused where a comma or closing bracket belongs.
      if (peek() != word[0]) continue;
      for (char expected : word) {
        if (at_end()) fail_at_end("EOF while parsing a value");
        if (text_[pos_] != expected) fail_peeked("expected ident");
        ++pos_;
      }
      return value;
    }
    fail_peeked("expected value");
  }

  // A JSON number, as the reader would classify it for an error text.
  json::value read_number() {
    const std::size_t start = pos_;
    bool is_float = false;
    if (peek() == '-') ++pos_;
    if (at_end()) fail_at_end("EOF while parsing a value");
    // A leading zero stands alone: in 012 the number ends after the 0, and the 1 is left for the
    // caller.
    if (peek() == '0') {
      ++pos_;
    } else if (peek() >= '1' && peek() <= '9') {
      while (!at_end() && is_digit(peek())) ++pos_;
    } else {
      fail_peeked("invalid number");
    }
    if (!at_end() && peek() == '.') {
      is_float = true;
      ++pos_;
      if (at_end()) fail_at_end("EOF while parsing a value");
      if (!is_digit(peek())) fail_peeked("invalid number");
      while (!at_end() && is_digit(peek())) ++pos_;
    }
    if (!at_end() && (peek() == 'e' || peek() == 'E')) {
      is_float = true;
      ++pos_;
      if (!at_end() && (peek() == '+' || peek() == '-')) ++pos_;
      if (at_end()) fail_at_end("EOF while parsing a value");
      if (!is_digit(peek())) fail_peeked("invalid number");
      while (!at_end() && is_digit(peek())) ++pos_;
    }
    const std::string_view digits = text_.substr(start, pos_ - start);
    // Signed 64-bit is tried first, then unsigned: 9223372036854775808 is one too large for the
    // former and fits the latter. Whole numbers beyond both ranges become a double.
    if (!is_float) {
      std::int64_t i = 0;
      auto r = std::from_chars(digits.data(), digits.data() + digits.size(), i);
      if (r.ec == std::errc{}) return i;
      std::uint64_t u = 0;
      r = std::from_chars(digits.data(), digits.data() + digits.size(), u);
      if (r.ec == std::errc{}) return u;
    }
    double d = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), d);
    return d;
  }

  // A value that is not of the expected kind: read far enough to describe it.
  [[noreturn]] void fail_value_type(std::string_view expected) {
    const char c = peek();
    // Objects and arrays are reported at their opening byte, unread. Strings, numbers and words
    // are read to their end first, so a syntax error inside one takes precedence over the wrong
    // type.
    if (c == '{' || c == '[') fail_peeked(invalid_type(peek_value_kind(), expected));
    if (c == '"') {
      ++pos_;
      const std::string s = read_string_body();
      fail_consumed(invalid_type(json::string(s), expected));
    }
    const json::value v = (c == '-' || is_digit(c)) ? read_number() : read_literal();
    fail_consumed(invalid_type(v, expected));
  }

  json::value peek_value_kind() const {
    if (peek() == '[') return json::array();
    if (peek() == '{') return json::object();
    return nullptr;
  }

  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }

  void skip_ws() {
    while (!at_end() && (peek() == ' ' || peek() == '\n' || peek() == '\t' || peek() == '\r')) ++pos_;
  }

  // The three variants differ in the byte they blame: the last one taken, the one under the
  // cursor, or the last of the text. Choose by whether pos_ has already moved past the bad byte.
  [[noreturn]] void fail_consumed(const std::string& message) const { fail_after(message, pos_); }
  [[noreturn]] void fail_peeked(const std::string& message) const { fail_after(message, pos_ + 1); }
  [[noreturn]] void fail_at_end(const std::string& message) const { fail_after(message, text_.size()); }

  // Line and column of the last of the first `consumed` bytes (column 0 before any).
  [[noreturn]] void fail_after(const std::string& message, std::size_t consumed) const {
    consumed = std::min(consumed, text_.size());
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < consumed; ++i) {
      if (text_[i] == '\n') {
        ++line;
        line_start = i + 1;
      }
    }
    throw ReadError(message + " at line " + std::to_string(line) + " column " +
                    std::to_string(consumed - line_start));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::variant<Meta, std::string> parse_meta(std::string_view text) {
  // Editors on some systems start UTF-8 files with a byte-order mark; it is no content.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Removed before the reader starts, so columns on the first line do not count it. A text shorter
  // than the mark simply compares unequal.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  try {
    return StrictReader(text).read_meta();
  } catch (const ReadError& e) {
    return std::string(e.what());
  }
}

std::string json_quoted(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

std::string write_meta_json(std::string_view name, const engine::Naming& naming) {
  std::string out = "{\n  \"name\": " + json_quoted(name) + ",\n  \"naming\": {\n";
  for (std::size_t k = 0; k < engine::kNamingFieldCount; ++k) {
    out += "    " + json_quoted(engine::kNamingKeys[k]) + ": " + json_quoted(engine::naming_field(naming, k));
    // The last field gets no comma, since the reader refuses a trailing one.
    out += k + 1 < engine::kNamingFieldCount ? ",\n" : "\n";
  }
  out += "  }\n}\n";
  return out;
}

}  // namespace hm::app
