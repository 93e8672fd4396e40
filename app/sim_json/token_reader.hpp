// Typed reading of a token list in text order, with the reader's error texts: "missing
// field `id`", "duplicate field `id`", "unknown variant `x`, expected one of …", "invalid
// length 1, expected …", "invalid type: …, expected …", "invalid value: …, expected …",
// "trailing characters" and "trailing comma", each placed in the text when it has one.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/save/json_read_error.hpp"
#include "app/sim_json/json_tokens.hpp"
#include "engine/panic.hpp"

namespace hm::app {

class TokenReader {
 public:
  explicit TokenReader(const JsonTokens& tokens, std::size_t at = 0) : t_(tokens), at_(at) {}

  const JsonToken& peek() const { return t_.tokens[at_]; }
  // The next token; an end token with a comma before it fails as a trailing comma.
  const JsonToken& next();
  std::size_t index() const { return at_; }
  bool done() const { return at_ >= t_.tokens.size(); }
  std::string_view string_of(const JsonToken& t) const { return t_.string_of(t); }

  // A reader of the value at token `index` whose errors are all placed at `offset`, as
  // for values read only once their whole record has been seen.
  TokenReader pinned_at(std::size_t index, std::size_t offset) const {
    TokenReader r(t_, index);
    r.pin_ = offset;
    return r;
  }

  // Fails at `offset` bytes into the text (the pinned place if any, none without text).
  [[noreturn]] void fail(std::string description, std::size_t offset) const;
  // The value at the next token is of the wrong kind: it is consumed and the error placed
  // after it, or before it when it opens an array or object.
  [[noreturn]] void fail_type(std::string_view expected);
  // The offset of the first byte at or after `offset` that is no blank.
  std::size_t skip_blanks(std::size_t offset) const;

  void skip_value();

  std::int64_t read_i64();
  std::uint64_t read_u64() { return read_unsigned<std::uint64_t>("u64"); }
  std::uint32_t read_u32() { return read_unsigned<std::uint32_t>("u32"); }
  std::uint8_t read_u8() { return read_unsigned<std::uint8_t>("u8"); }
  double read_f64();
  bool read_bool();

  // A code of a fixed list, as a string or as an object whose single key is the code set
  // to null; anything else fails. Returns the code's index.
  std::size_t read_code(std::span<const std::string_view> codes);

  // An object with the given keys (any order, unknown ones skipped, each exactly once),
  // or an array of exactly their values. `field(i)` reads the value of key i.
  template <class Field>
  void read_record(std::string_view record, std::span<const std::string_view> keys, Field field);

  // An array of exactly n values, each read by element(i); `expected` names it.
  template <class Element>
  void read_fixed(std::size_t n, std::string_view expected, Element element);

  // An array of any length, each element read by element().
  template <class Element>
  void read_list(Element element);

  std::string unexpected(const JsonToken& t) const;

 private:
  template <class T>
  T read_unsigned(std::string_view name);
  [[noreturn]] void fail_invalid_value(const JsonToken& t, std::string_view expected) const;
  [[noreturn]] void fail_extra(const JsonToken& extra) const;

  const JsonTokens& t_;
  std::size_t at_ = 0;
  std::optional<std::size_t> pin_;
};

// "unknown variant `x`, expected one of `a`, `b`"
std::string unknown_variant_message(std::string_view found, std::span<const std::string_view> codes);

template <class T>
T TokenReader::read_unsigned(std::string_view name) {
  const JsonToken& t = peek();
  if (t.kind == TokenKind::uint64) {
    next();
    if (t.u > std::numeric_limits<T>::max()) fail_invalid_value(t, name);
    return static_cast<T>(t.u);
  }
  if (t.kind == TokenKind::int64) {
    next();
    if (t.i < 0 || static_cast<std::uint64_t>(t.i) > std::numeric_limits<T>::max()) {
      fail_invalid_value(t, name);
    }
    return static_cast<T>(t.i);
  }
  fail_type(name);
}

template <class Field>
void TokenReader::read_record(std::string_view record, std::span<const std::string_view> keys,
                              Field field) {
  const JsonToken& open = peek();
  if (open.kind == TokenKind::array_begin) {
    next();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (peek().kind == TokenKind::array_end) {
        const JsonToken& close = next();
        fail("invalid length " + std::to_string(i) + ", expected struct " + std::string(record) +
                 " with " + std::to_string(keys.size()) + " elements",
             close.end);
      }
      field(i);
    }
    if (peek().kind != TokenKind::array_end) fail_extra(peek());
    next();
    return;
  }
  if (open.kind != TokenKind::object_begin) fail_type("struct " + std::string(record));
  next();
  std::array<bool, 16> seen{};
  HM_ASSERT(keys.size() <= seen.size(), "a record with too many keys");
  for (;;) {
    const JsonToken& key = next();
    if (key.kind == TokenKind::object_end) {
      for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!seen[i]) fail("missing field `" + std::string(keys[i]) + "`", key.end);
      }
      return;
    }
    const std::string_view name = string_of(key);
    std::size_t i = 0;
    while (i < keys.size() && keys[i] != name) ++i;
    if (i == keys.size()) {
      skip_value();
      continue;
    }
    if (seen[i]) fail("duplicate field `" + std::string(name) + "`", key.end);
    seen[i] = true;
    field(i);
  }
}

template <class Element>
void TokenReader::read_fixed(std::size_t n, std::string_view expected, Element element) {
  if (peek().kind != TokenKind::array_begin) fail_type(expected);
  next();
  for (std::size_t i = 0; i < n; ++i) {
    if (peek().kind == TokenKind::array_end) {
      const JsonToken& close = next();
      fail("invalid length " + std::to_string(i) + ", expected " + std::string(expected),
           close.end);
    }
    element(i);
  }
  if (peek().kind != TokenKind::array_end) fail_extra(peek());
  next();
}

template <class Element>
void TokenReader::read_list(Element element) {
  if (peek().kind != TokenKind::array_begin) fail_type("a sequence");
  next();
  while (peek().kind != TokenKind::array_end) element();
  next();
}

}  // namespace hm::app
