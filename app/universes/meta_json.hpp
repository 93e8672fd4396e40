// universe.json: the strict text reader (with the reader's positions in its errors) and the
// exact indented writer.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/naming.hpp"

namespace hm::app {

// The content of a universe.json: its name and naming (default keys filled in).
struct Meta {
  std::string name;
  engine::Naming naming;

  bool operator==(const Meta&) const = default;
};

// Reads one JSON object surrounded only by white space (a leading byte-order mark is
// skipped): `name` (a string) is required,
// `naming` optional, other members ignored (but must be well-formed JSON). The naming may
// hold only its thirteen keys, each once and each a string. On failure the reader's text,
// "{message} at line {line} column {column}".
std::variant<Meta, std::string> parse_meta(std::string_view text);

// The indented form: "{", the name, the naming with its thirteen keys one per line, "}",
// every line ending in LF.
std::string write_meta_json(std::string_view name, const engine::Naming& naming);

// A JSON string literal: quote and backslash escaped, control characters as escapes.
std::string json_quoted(std::string_view text);

}  // namespace hm::app
