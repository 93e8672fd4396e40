#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm::app {

// A shallow reading of the data folder's small JSON files (settings.json and
// achievements.json). Their readers need what a parsed value hides: whether a key came twice,
// and whether a number was written with a sign.
enum class JsonKind { Null, Bool, Int64, Uint64, Double, String, Array, Object };

// One direct member of the top-level object (with its key) or array (key empty).
struct JsonMember {
  std::string key;
  JsonKind kind = JsonKind::Null;
  bool boolean = false;
  // The value of an integer written without a minus sign (Int64 or Uint64).
  std::optional<std::uint64_t> unsigned_integer;
};

struct JsonTopLevel {
  JsonKind kind = JsonKind::Null;
  std::vector<JsonMember> members;  // in document order; empty for a scalar
};

// The top-level value of text holding exactly one standard JSON value (blanks, tabs, CR and
// LF around it), or nothing when the text is anything else. Nested values are checked for
// syntax but not kept.
std::optional<JsonTopLevel> scan_json_top_level(std::string_view text);

}  // namespace hm::app
