/*
 * Moves the two preferences between the settings file, command arguments and replies. File text
 * goes through the shallow scan, which still shows a repeated key, while arguments arrive as
 * already parsed values. Loading turns a failure into defaults, but storing reports it as an
 * AppError.
 */
#include "app/services/settings.hpp"

#include <filesystem>
#include <system_error>

#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/lib/args.hpp"
#include "app/services/data_folder.hpp"
#include "app/services/files.hpp"
#include "app/services/settings_json_scan.hpp"

namespace hm::app {

namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.json";
constexpr std::size_t kFieldCount = 2;

// Points into the given record, so callers can set a field by its key. Null means the key is
// unknown, which both readers skip.
bool* field_of(Settings& s, std::string_view key) {
  if (key == "fullscreen") return &s.fullscreen;
  if (key == "reduce_motion") return &s.reduce_motion;
  return nullptr;
}

}  // namespace

std::optional<Settings> parse_settings_text(std::string_view text) {
  auto top = scan_json_top_level(text);
  if (!top) return std::nullopt;
  Settings s;
  if (top->kind == JsonKind::Array) {
    if (top->members.size() > kFieldCount) return std::nullopt;
    // Array elements are taken by position in this order, and missing ones stay false: [true] sets
    // fullscreen and leaves reduce_motion off. The size check above keeps the index inside this
    // table.
    bool* fields[kFieldCount] = {&s.fullscreen, &s.reduce_motion};
    for (std::size_t i = 0; i < top->members.size(); ++i) {
      if (top->members[i].kind != JsonKind::Bool) return std::nullopt;
      *fields[i] = top->members[i].boolean;
    }
    return s;
  }
  if (top->kind != JsonKind::Object) return std::nullopt;
  bool seen[kFieldCount] = {false, false};
  for (const auto& m : top->members) {
    bool* field = field_of(s, m.key);
    if (field == nullptr) continue;
    // Comparing addresses turns the field into its slot in `seen`, 0 for fullscreen and 1 for
    // reduce_motion. A third field would need its own slot here.
    bool& was_seen = seen[field == &s.fullscreen ? 0 : 1];
    // One bad known key refuses the whole record, so {"fullscreen":true,"reduce_motion":1} yields
    // nothing and load_settings then returns both defaults.
    if (was_seen || m.kind != JsonKind::Bool) return std::nullopt;
    was_seen = true;
    *field = m.boolean;
  }
  return s;
}

Settings settings_from_json(const json::value& v) {
  Settings s;
  if (const auto* a = v.if_array()) {
    // A longer array is refused before an element is read: three elements give "invalid length 3,
    // expected struct Settings with 2 elements".
    if (a->size() > kFieldCount) {
      throw ArgTypeError("invalid length " + std::to_string(a->size()) +
                         ", expected struct Settings with 2 elements");
    }
    bool* fields[kFieldCount] = {&s.fullscreen, &s.reduce_motion};
    for (std::size_t i = 0; i < a->size(); ++i) *fields[i] = json_to_bool((*a)[i]);
    return s;
  }
  const auto* o = v.if_object();
  if (o == nullptr) throw ArgTypeError(invalid_type(v, "struct Settings"));
  for (const auto& [key, value] : *o) {
    if (bool* field = field_of(s, key)) *field = json_to_bool(value);
  }
  return s;
}

Settings load_settings() {
  auto root = data_folder();
  if (!root) return {};
  auto bytes = read_file_bytes(*root / kFileName);
  if (!bytes) return {};
  return parse_settings_text(*bytes).value_or(Settings{});
}

// Built by hand because the file's layout is fixed and Boost.JSON's serializer writes compact
// text.
std::string settings_file_text(const Settings& s) {
  auto word = [](bool b) { return b ? "true" : "false"; };
  return std::string("{\n  \"fullscreen\": ") + word(s.fullscreen) +
         ",\n  \"reduce_motion\": " + word(s.reduce_motion) + "\n}";
}

json::value settings_to_json(const Settings& s) {
  json::object out;
  out["fullscreen"] = s.fullscreen;
  out["reduce_motion"] = s.reduce_motion;
  return out;
}

void store_settings(const Settings& s) {
  auto root = data_folder();
  if (!root) throw AppError::fixed("settings aren't available yet");
  std::error_code ec;
  // A folder that already exists is no error here, so this can run before each write.
  fs::create_directories(*root, ec);
  if (ec) throw AppError::file(ec.message());
  try {
    write_file_atomic(*root / kFileName, settings_file_text(s));
  } catch (const fs::filesystem_error& e) {
    throw AppError::file(e.code().message());
  }
}

}  // namespace hm::app
