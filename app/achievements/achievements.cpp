/*
 * Keeps the unlock times in one JSON file of the data folder and turns unlocks into the JSON sent
 * to the page. Reading gives an empty map for a damaged file, so writing first puts the file on
 * disk through the same parser and moves it aside if it is rejected. Nothing is cached here: each
 * read or write looks up the data folder again.
 */
#include "app/achievements/achievements.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include <boost/json.hpp>

#include "app/services/app_log.hpp"
#include "app/services/crash_reports.hpp"
#include "app/services/data_folder.hpp"
#include "app/services/files.hpp"
#include "app/services/settings_json_scan.hpp"

namespace hm::app {

namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "achievements.json";
constexpr std::size_t kKeptSetAsideFiles = 3;

// The first free name of the form achievements.json.bad-<unix>[-n] beside the file.
fs::path set_aside_name(const fs::path& file, std::uint64_t now) {
  std::string base = file.filename().string() + ".bad-" + std::to_string(now);
  fs::path candidate = file.parent_path() / base;
  std::error_code ec;
  // Checking the link itself makes a dangling symlink count as a taken name. If .bad-100 exists,
  // .bad-100-1 is tried next, then .bad-100-2.
  for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = file.parent_path() / (base + "-" + std::to_string(n));
  }
  return candidate;
}

// The (time, number) of a name set_aside_name gives, or nothing for any other name.
std::optional<std::pair<std::uint64_t, std::uint64_t>> set_aside_order(std::string_view name,
                                                                        std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view rest = name.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  const auto digits = [](std::string_view t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // Without a dash, find gives npos and substr takes the whole rest, so "100" becomes (100, 0) and
  // sorts before "100-1". "100-" and "100-1-2" are refused by the digit test, which keeps
  // unrelated files out of the pruning.
  const std::string_view time = rest.substr(0, dash);
  const std::string_view number = dash == std::string_view::npos ? std::string_view("0") : rest.substr(dash + 1);
  if (!digits(time) || !digits(number)) return std::nullopt;
  auto t = parse_u64(time);
  auto n = parse_u64(number);
  if (!t || !n) return std::nullopt;
  return std::pair{*t, *n};
}

// Repairs are rare but may repeat; only the newest few copies are worth keeping.
void prune_set_aside_files(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".bad-";
  std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, fs::path>> kept;
  std::error_code ec;
  fs::directory_iterator it(file.parent_path(), ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    if (auto order = set_aside_order(it->path().filename().string(), prefix)) kept.emplace_back(*order, it->path());
  }
  // Pairs compare as numbers, time first, so the oldest copy leads and -10 comes after -2. With
  // five copies the loop removes indexes 0 and 1, then stops at 5 - 2 = 3; with three or fewer it
  // removes none.
  std::sort(kept.begin(), kept.end());
  for (std::size_t i = 0; kept.size() - i > kKeptSetAsideFiles; ++i) fs::remove_all(kept[i].second, ec);
}

// False when a file is there that cannot be read or parsed and could not be moved aside.
bool keep_damaged_file_aside(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return true;
  auto bytes = read_file_bytes(file);
  if (bytes && parse_unlock_times(*bytes)) return true;
  fs::rename(file, set_aside_name(file, unix_now()), ec);
  if (ec) return false;
  // Pruning follows the rename so that the copy just made counts among those kept.
  prune_set_aside_files(file);
  return true;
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
    // One value that is not an unsigned integer rejects the whole text, so a partly read map never
    // passes for a complete one.
    if (!m.unsigned_integer) return std::nullopt;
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
  // The separator goes before each entry and gains its comma after the first, so no comma trails
  // the last one.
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
  // This must come before the write, which would otherwise replace the damaged bytes.
  if (!keep_damaged_file_aside(file)) return false;
  try {
    write_file_atomic(file, achievements_file_text(times));
  } catch (const fs::filesystem_error&) {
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
    // A locked achievement gets an explicit null, so every object has the same four keys.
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
