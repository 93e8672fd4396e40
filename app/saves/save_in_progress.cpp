#include "app/saves/save_in_progress.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <SQLiteCpp/Database.h>

#include "app/db/save_db.hpp"
#include "app/lib/app_error.hpp"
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

}  // namespace

fs::path SaveInProgress::working_path(const fs::path& final_path) {
  return with_suffix(final_path, "-new");
}

SaveInProgress::SaveInProgress(fs::path final_path)
    : final_path_(std::move(final_path)), working_path_(working_path(final_path_)) {
  discard_save_files(working_path_);
  try {
    conn_ = open_save_db(working_path_);
  } catch (...) {
    discard_save_files(working_path_);
    throw;
  }
}

SaveInProgress::~SaveInProgress() {
  if (finished_) return;
  conn_.reset();
  discard_save_files(working_path_);
}

bool SaveInProgress::finish() {
  conn_->exec("PRAGMA wal_checkpoint(TRUNCATE)");
  conn_.reset();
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
