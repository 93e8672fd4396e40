#include "app/saves/save_in_progress.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include <SQLiteCpp/Database.h>

#include "app/db/save_db.hpp"
#include "app/lib/app_error.hpp"
#include "app/saves/refused_saves.hpp"
#include "app/saves/save_files.hpp"

namespace hm::app {

namespace fs = std::filesystem;

namespace {

// Renames without replacing what is there: errno EEXIST when the target exists. File
// systems without the no-replace rename get a hard link and an unlink, which refuse the
// same way.
int rename_no_replace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

// The working files being made in this run. A sweep holds the lock while it decides and
// removes, and a creation registers before its file exists, so none is swept from under it.
std::mutex g_building_mutex;
std::multiset<fs::path> g_building;  // guarded by g_building_mutex; one per creation

void register_building(const fs::path& working) {
  std::lock_guard<std::mutex> lock(g_building_mutex);
  g_building.insert(working);
}

void unregister_building(const fs::path& working) {
  std::lock_guard<std::mutex> lock(g_building_mutex);
  const auto it = g_building.find(working);
  if (it != g_building.end()) g_building.erase(it);
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// For a name of the "-new" family ("<id>.sqlite-new" and its side files), the working file.
std::optional<fs::path> working_file_of(const fs::path& entry) {
  const std::string name = entry.filename().string();
  for (std::string_view end : {".sqlite-new", ".sqlite-new-wal", ".sqlite-new-shm"}) {
    if (ends_with(name, end)) {
      const std::size_t cut = name.size() - end.size() + std::string_view(".sqlite-new").size();
      return entry.parent_path() / name.substr(0, cut);
    }
  }
  return std::nullopt;
}

// For a save's side file ("<id>.sqlite-wal", "<id>.sqlite-shm" and its damage mark
// "<id>.sqlite-damaged"), the save file.
std::optional<fs::path> save_file_of(const fs::path& entry) {
  const std::string name = entry.filename().string();
  for (std::string_view end : {".sqlite-wal", ".sqlite-shm", ".sqlite-damaged"}) {
    if (ends_with(name, end)) {
      return entry.parent_path() / name.substr(0, name.size() - end.size() + std::string_view(".sqlite").size());
    }
  }
  return std::nullopt;
}

bool entry_exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

void sweep_abandoned_save_files(const fs::path& folder) noexcept {
  try {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return;
    std::lock_guard<std::mutex> lock(g_building_mutex);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      const fs::path& entry = it->path();
      std::error_code status_ec;
      if (it->symlink_status(status_ec).type() != fs::file_type::regular) continue;
      if (sweep_mark_working_file(entry)) continue;
      if (auto working = working_file_of(entry)) {
        if (g_building.count(*working) == 0) fs::remove(entry, status_ec);
      } else if (auto save = save_file_of(entry)) {
        if (!entry_exists(*save)) fs::remove(entry, status_ec);
      }
    }
  } catch (...) {
    // A name that will not convert, or memory: the files stay for the next sweep.
  }
}

fs::path SaveInProgress::working_path(const fs::path& final_path) {
  return with_suffix(final_path, "-new");
}

SaveInProgress::SaveInProgress(fs::path final_path)
    : final_path_(std::move(final_path)), working_path_(working_path(final_path_)) {
  register_building(working_path_);
  discard_save_files(working_path_);
  try {
    file_ = open_new_save_file(working_path_);
    conn_ = open_memory_save();
  } catch (...) {
    conn_.reset();
    file_.reset();
    discard_save_files(working_path_);
    unregister_building(working_path_);
    throw;
  }
}

SaveInProgress::~SaveInProgress() {
  if (!finished_) {
    conn_.reset();
    file_.reset();
    discard_save_files(working_path_);
  }
  unregister_building(working_path_);
}

bool SaveInProgress::finish() {
  write_new_save_file(*conn_, *file_);
  conn_.reset();
  close_new_save_file(std::move(file_));
  if (rename_no_replace(working_path_, final_path_) != 0) {
    const int err = errno;
    if (err == EEXIST) return false;
    throw AppError::file(std::error_code(err, std::generic_category()).message());
  }
  finished_ = true;
  discard_save_files(working_path_);  // only empty side files can be left
  return true;
}

}  // namespace hm::app
