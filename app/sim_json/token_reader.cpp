/*
 * Walks a token list from front to back with one cursor and turns tokens into typed values or
 * errors. peek() looks at the next token and next() uses it up; the typed readers choose by its
 * kind. Failures here end in fail(), which adds a text position when the tokens have one. A
 * token's reference stays good after next(), because reading does not change the list.
 */
#include "app/sim_json/token_reader.hpp"

#include <charconv>

#include "app/lib/reply_json.hpp"
#include "app/save/json_text_feed.hpp"

namespace hm::app {

namespace {

bool opens(const JsonToken& t) {
  return t.kind == TokenKind::array_begin || t.kind == TokenKind::object_begin;
}

bool closes(const JsonToken& t) {
  return t.kind == TokenKind::array_end || t.kind == TokenKind::object_end;
}

}  // namespace

// For found X and the codes W, L and S this gives: unknown variant `X`, expected one of `W`, `L`,
// `S`.
std::string unknown_variant_message(std::string_view found, std::span<const std::string_view> codes) {
  std::string out = "unknown variant `" + std::string(found) + "`, expected one of ";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) out += ", ";
    out += '`';
    out += codes[i];
    out += '`';
  }
  return out;
}

const JsonToken& TokenReader::next() {
  const JsonToken& t = t_.tokens[at_++];
  if (closes(t) && t_.placed()) {
    // Steps back over blanks from the closing token: in `[1, ]` it goes from 4 to 3 and finds the
    // comma at 2, so the error is placed at 5. A comma inside a string is not hit, as the closing
    // quote comes in between.
    std::size_t i = t.start;
    while (i > 0 && json_text::is_json_blank(t_.text[i - 1])) --i;
    if (i > 0 && t_.text[i - 1] == ',') fail("trailing comma", t.start + 1);
  }
  return t;
}

// A pinned offset, when set, wins over the one the caller passes. Tokens from a parsed value have
// no text, so their errors go out without a position.
void TokenReader::fail(std::string description, std::size_t offset) const {
  if (!t_.placed()) throw JsonReadError(std::move(description));
  throw JsonReadError(std::move(description), text_position(t_.text, pin_.value_or(offset)));
}

void TokenReader::fail_type(std::string_view expected) {
  const JsonToken& t = peek();
  const std::string description = "invalid type: " + unexpected(t) + ", expected " +
                                  std::string(expected);
  // An array or object is reported where it opens. Another token is used up first and reported at
  // its end; if it is a closing bracket after a comma, next() throws the trailing comma error
  // instead.
  if (opens(t)) fail(description, t.start);
  next();
  fail(description, t.end);
}

void TokenReader::fail_invalid_value(const JsonToken& t, std::string_view expected) const {
  fail("invalid value: " + unexpected(t) + ", expected " + std::string(expected), t.end);
}

void TokenReader::fail_extra(const JsonToken& extra) const {
  fail("trailing characters", extra.start + 1);
}

std::size_t TokenReader::skip_blanks(std::size_t offset) const {
  while (offset < t_.text.size() && json_text::is_json_blank(t_.text[offset])) ++offset;
  return offset;
}

void TokenReader::skip_value() {
  // A scalar ends the loop after one round; for `[1,[2]]` depth runs 1, 1, 2, 2, 1, 0. The next
  // token must begin a value, since a closing one would take depth below zero.
  std::size_t depth = 0;
  do {
    const JsonToken& t = next();
    if (opens(t)) ++depth;
    if (closes(t)) --depth;
  } while (depth > 0);
}

std::string TokenReader::unexpected(const JsonToken& t) const {
  switch (t.kind) {
    case TokenKind::null: return "null";
    case TokenKind::boolean: return t.i != 0 ? "boolean `true`" : "boolean `false`";
    case TokenKind::int64: return "integer `" + std::to_string(t.i) + "`";
    case TokenKind::uint64: return "integer `" + std::to_string(t.u) + "`";
    case TokenKind::double_: {
      char buf[32];
      // to_chars gives the shortest text that reads back the same, so 2.0 comes out as 2 and gets
      // .0 added to tell it from an integer; 1e+30 has an e and stays as it is.
      const auto r = std::to_chars(buf, buf + sizeof buf, t.d);
      std::string s(buf, r.ptr);
      if (s.find_first_of(".en") == std::string::npos) s += ".0";
      return "floating point `" + s + "`";
    }
    case TokenKind::string:
    case TokenKind::key: {
      std::string s = "string ";
      append_json_string(s, string_of(t));
      return s;
    }
    case TokenKind::array_begin:
    case TokenKind::array_end: return "sequence";
    case TokenKind::object_begin:
    case TokenKind::object_end: return "map";
  }
  return "value";
}

std::int64_t TokenReader::read_i64() {
  const JsonToken& t = peek();
  if (t.kind == TokenKind::int64) return next().i;
  if (t.kind == TokenKind::uint64) {
    next();
    // 9223372036854775807 is the largest value that passes; one more throws, as an int64 cannot
    // hold it.
    if (t.u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      fail_invalid_value(t, "i64");
    }
    return static_cast<std::int64_t>(t.u);
  }
  fail_type("i64");
}

double TokenReader::read_f64() {
  const JsonToken& t = peek();
  switch (t.kind) {
    case TokenKind::double_: return next().d;
    // Integers count as numbers here; beyond 2^53 the conversion may round.
    case TokenKind::int64: return static_cast<double>(next().i);
    case TokenKind::uint64: return static_cast<double>(next().u);
    default: fail_type("f64");
  }
}

bool TokenReader::read_bool() {
  if (peek().kind != TokenKind::boolean) fail_type("a boolean");
  return next().i != 0;
}

std::size_t TokenReader::read_code(std::span<const std::string_view> codes) {
  // Shared by the string form and the object form, so an unknown code gives the same error in
  // both, placed at the end of its token.
  const auto lookup = [&](const JsonToken& t) {
    const std::string_view text = string_of(t);
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (codes[i] == text) return i;
    }
    fail(unknown_variant_message(text, codes), t.end);
  };
  const JsonToken& t = next();
  if (t.kind == TokenKind::string) return lookup(t);
  if (t.kind != TokenKind::object_begin) fail("expected value", t.start + 1);
  const JsonToken& key = next();
  if (key.kind != TokenKind::key) fail("expected value", key.start + 1);
  const std::size_t code = lookup(key);
  if (peek().kind != TokenKind::null) fail_type("unit");
  const JsonToken& value = next();
  // A second member, as in {"W": null, "L": null}, is refused at the first non-blank after the
  // null, here the comma.
  if (peek().kind != TokenKind::object_end) fail("expected value", skip_blanks(value.end));
  // Uses up the closing brace, so that the caller's next read starts after the object.
  next();
  return code;
}

}  // namespace hm::app
