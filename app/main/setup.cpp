/*
 * Prepares the data folder and a few services at start-up. An earlier data folder is moved into
 * place first, because the move is attempted only while the current folder does not exist. The
 * folder is then recorded, the panic hook installed and abandoned save files swept, and only after
 * that is the outcome of the move logged. The full-screen setting is applied even when no data
 * folder could be resolved.
 */
#include "app/main/setup.hpp"

#include <optional>
#include <string>

#include "app/lib/platform.hpp"
#include "app/saves/save_files.hpp"
#include "app/saves/save_in_progress.hpp"
#include "app/services/app_log.hpp"
#include "app/services/data_folder.hpp"
#include "app/services/panic_hook.hpp"
#include "app/services/settings.hpp"

namespace hm::app {

namespace fs = std::filesystem;

// Works depth first and merges into a destination that exists, overwriting files of the same name.
// What was copied before an error stays there.
std::error_code copy_dir_recursive(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  fs::create_directories(destination, ec);
  if (ec) return ec;
  fs::directory_iterator it(source, ec);
  if (ec) return ec;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return ec;
    fs::path target = destination / it->path().filename();
    // symlink_status looks at the link itself, so a linked folder is not walked into and a link
    // back to a parent can't cause endless recursion.
    auto st = it->symlink_status(ec);
    if (ec) return ec;
    if (fs::is_directory(st)) {
      if (auto e = copy_dir_recursive(it->path(), target)) return e;
    } else {
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
      if (ec) return ec;
    }
  }
  // A failed increment turns the iterator into the end iterator and stops the loop, so its error
  // is returned here.
  return ec;
}

namespace {

// The outcome of moving an earlier data folder: nothing tried, moved, or the error.
struct MoveOutcome {
  // Stays false when there was nothing to move, and then nothing is logged.
  bool tried = false;
  std::error_code error;
};

MoveOutcome move_earlier_folder(const fs::path& data) {
  MoveOutcome out;
  std::error_code ec;
  // The status of the path itself is asked for, so even a dangling link counts as existing and
  // prevents the move.
  bool exists = fs::exists(fs::symlink_status(data, ec));
  if (exists || !data.has_parent_path()) return out;
  std::optional<fs::path> earlier;
  // The first identifier with a folder beside the current one wins; later ones are left alone.
  for (const char* id : kEarlierIdentifiers) {
    fs::path candidate = data.parent_path() / id;
    if (fs::is_directory(candidate, ec)) {
      earlier = candidate;
      break;
    }
  }
  if (!earlier) return out;
  out.tried = true;
  // A rename is tried first as it moves the tree in one step; only when it fails is the tree
  // copied.
  fs::rename(*earlier, data, ec);
  if (!ec) return out;
  if (auto e = copy_dir_recursive(*earlier, data)) {
    out.error = e;
    return out;
  }
  // The earlier folder is deleted only after a complete copy, so a failed copy leaves it whole.
  fs::remove_all(*earlier, ec);
  out.error = ec;
  return out;
}

}  // namespace

void setup_app(Platform& platform) {
  std::optional<fs::path> data;
  try {
    // A platform that can't name a data folder leaves data empty, and the steps that need it are
    // skipped.
    data = platform.app_data_dir();
  } catch (...) {
  }
  if (data) {
    MoveOutcome moved = move_earlier_folder(*data);
    record_data_folder(*data);
    install_panic_hook();
    // A run cut off while it made a save leaves the save's working file behind.
    sweep_abandoned_save_files(saves_dir(platform));
    if (moved.tried) {
      write_app_log(moved.error ? "data folder migration failed: " + moved.error.message()
                                : std::string("migrated saves from the previous data folder"));
    }
  }
  if (load_settings().fullscreen) platform.set_main_fullscreen(true);
}

}  // namespace hm::app
