/*
 * Keeps achievements.json, a flat object from achievement id to unlock time, and renders unlocks
 * as JSON. Reading is lenient: no data folder, no file or text that does not parse gives an empty
 * map. Writing replaces the whole file, so the caller must pass the times already filed along with
 * the new ones. Before that, a present file that cannot be read or parsed is renamed out of the
 * way, and the write is given up if the rename fails.
 */
#include "app/services/achievements.hpp"

#include <filesystem>
#include <system_error>

#include <boost/json.hpp>

#include "app/services/app_log.hpp"
#include "app/services/data_folder.hpp"
#include "app/services/files.hpp"
#include "app/services/settings_json_scan.hpp"

namespace hm::app {

namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "achievements.json";

// The first free name of the form achievements.json.bad-<unix>[-n] beside the file.
fs::path set_aside_name(const fs::path& file, std::uint64_t now) {
  std::string base = file.filename().string() + ".bad-" + std::to_string(now);
  fs::path candidate = file.parent_path() / base;
  std::error_code ec;
  // symlink_status looks at the entry itself, so a dangling link also counts as taken. With `now`
  // at 1700, the names tried end in .bad-1700, .bad-1700-1, .bad-1700-2.
  for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = file.parent_path() / (base + "-" + std::to_string(n));
  }
  return candidate;
}

// False when a file is there that cannot be read or parsed and could not be moved aside.
bool keep_damaged_file_aside(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return true;
  auto bytes = read_file_bytes(file);
  if (bytes && parse_unlock_times(*bytes)) return true;
  // The reader takes a damaged file for an empty one, so writing over it would lose its content
  // for good.
  fs::rename(file, set_aside_name(file, unix_now()), ec);
  return !ec;
}

}  // namespace

Unlock make_unlock(const Achievement& a, std::optional<std::uint64_t> unlocked) {
  return Unlock{std::string(a.id), std::string(a.name), std::string(a.description), unlocked};
}

std::optional<UnlockTimes> parse_unlock_times(std::string_view text) {
  auto top = scan_json_top_level(text);
  if (!top || top->kind != JsonKind::Object) return std::nullopt;
  UnlockTimes times;
  for (auto& m : top->members) {
    // One value that is not an unsigned integer rejects the whole text, not just its entry.
    if (!m.unsigned_integer) return std::nullopt;
    // A repeated key keeps its last value.
    times.insert_or_assign(std::move(m.key), *m.unsigned_integer);
  }
  return times;
}

UnlockTimes read_achievements_file() {
  auto root = data_folder();
  if (!root) return {};
  auto bytes = read_file_bytes(*root / kFileName);
  if (!bytes) return {};
  return parse_unlock_times(*bytes).value_or(UnlockTimes{});
}

std::string achievements_file_text(const UnlockTimes& times) {
  if (times.empty()) return "{}";
  std::string out = "{";
  const char* separator = "\n";
  for (const auto& [id, time] : times) {
    out += separator;
    out += "  ";
    out += json::serialize(json::string(id));
    out += ": ";
    out += std::to_string(time);
    separator = ",\n";
  }
  out += "\n}";
  return out;
}

bool write_achievements_file(const UnlockTimes& times) {
  auto root = data_folder();
  if (!root) return false;
  std::error_code ec;
  fs::create_directories(*root, ec);
  if (ec) return false;
  fs::path file = *root / kFileName;
  if (!keep_damaged_file_aside(file)) return false;
  try {
    write_file_atomic(file, achievements_file_text(times));
  } catch (const fs::filesystem_error&) {
    // Answering false instead of throwing lets check_achievements still announce the unlocks and
    // hold their times in memory.
    return false;
  }
  return true;
}

json::value unlocks_to_json(const std::vector<Unlock>& unlocks) {
  json::array out;
  out.reserve(unlocks.size());
  for (const auto& u : unlocks) {
    json::object o;
    o["id"] = u.id;
    o["name"] = u.name;
    o["description"] = u.description;
    if (u.unlocked) {
      o["unlocked"] = *u.unlocked;
    } else {
      o["unlocked"] = nullptr;
    }
    out.push_back(std::move(o));
  }
  return out;
}

std::string serialize_unlocks(const std::vector<Unlock>& unlocks) {
  return json::serialize(unlocks_to_json(unlocks));
}

}  // namespace hm::app
