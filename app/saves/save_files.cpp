/*
 * Turns save ids into paths and handles the files around a save. An id has to pass
 * is_plain_save_id before save_file_path joins it to the folder, and with_suffix derives each side
 * file's name from the result. The functions that touch the disk keep no state between calls and
 * differ in how they fail: remove_side_file and refuse_special_file throw an AppError, while
 * fold_empty_log and discard_save_files swallow failures.
 */
#include "app/saves/save_files.hpp"

#include <unistd.h>

#include <climits>
#include <string>
#include <system_error>

#include <SQLiteCpp/Database.h>

#include "app/lib/app_error.hpp"
#include "app/lib/platform.hpp"
#include "engine/panic.hpp"

namespace hm::app {

namespace fs = std::filesystem;

fs::path saves_dir(const Platform& platform) { return platform.app_data_dir() / "saves"; }

bool is_plain_save_id(std::string_view id) {
  if (id.empty() || id.front() == '.') return false;
  // The length 4 keeps the NUL in the forbidden set; a view built from the bare literal would end
  // before it.
  return id.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::size_t longest_save_id(const fs::path& folder) {
  // SQLite looks for a rollback journal beside the working file even in WAL mode.
  constexpr std::string_view kLongestSuffix = ".sqlite-new-journal";
  // The saves folder may not exist yet: its parent decides, as it will hold it.
  fs::path probe = folder;
  std::error_code ec;
  while (!fs::is_directory(probe, ec) && probe.has_relative_path()) probe = probe.parent_path();
  const long name_max = ::pathconf(probe.empty() ? "." : probe.c_str(), _PC_NAME_MAX);
  const std::size_t longest = name_max > 0 ? static_cast<std::size_t>(name_max) : std::size_t{NAME_MAX};
  // A limit of 255 less the 19 bytes of the suffix leaves 236 for the id; a limit of 19 or less
  // answers 0 instead of wrapping round.
  return longest > kLongestSuffix.size() ? longest - kLongestSuffix.size() : 0;
}

fs::path save_file_path(const fs::path& folder, std::string_view id) {
  HM_ASSERT(is_plain_save_id(id), "save ids are checked before they name a file");
  return folder / (std::string(id) + "." + std::string(kSaveExtension));
}

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

void remove_side_file(const fs::path& file, std::string_view suffix) {
  std::error_code ec;
  fs::remove(with_suffix(file, suffix), ec);
  if (ec && ec != std::errc::no_such_file_or_directory) throw AppError::file(ec.message());
}

void refuse_special_file(const fs::path& file) {
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  if (ec) throw AppError::file(ec.message());
  switch (st.type()) {
    case fs::file_type::fifo:
    case fs::file_type::socket:
    case fs::file_type::block:
    case fs::file_type::character:
      throw AppError::damaged("not a regular file");
    default:
      return;
  }
}

void fold_empty_log(const fs::path& file) noexcept {
  try {
    std::error_code ec;
    const fs::path wal = with_suffix(file, "-wal");
    const bool has_wal = fs::exists(fs::symlink_status(wal, ec));
    const bool has_shm = fs::exists(fs::symlink_status(with_suffix(file, "-shm"), ec));
    if (!has_wal && !has_shm) return;
    if (has_wal && (fs::file_size(wal, ec) != 0 || ec)) return;
    // SQLite would roll a hot journal back into the save on the first read, so the save is not
    // opened while one is there.
    if (fs::exists(fs::symlink_status(with_suffix(file, "-journal"), ec))) return;
    if (fs::symlink_status(file, ec).type() != fs::file_type::regular) return;
    // Reading the header opens the log; closing as the last connection removes both files.
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    db.exec("PRAGMA schema_version");
  } catch (...) {
    // Not a database, or busy: the files stay for the next look.
  }
}

void discard_save_files(const fs::path& file) noexcept {
  std::error_code ec;
  // The save file goes first: if the process stops here, the side files left have no owner and a
  // later sweep removes them, whereas the other order could leave a save without its log.
  fs::remove(file, ec);
  fs::remove(with_suffix(file, "-wal"), ec);
  fs::remove(with_suffix(file, "-shm"), ec);
}

}  // namespace hm::app
