#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include <boost/json/value.hpp>
#include <SQLiteCpp/Database.h>

#include "app/db/save_db.hpp"
#include "app/game_state/game_state.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/session.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/opening/history_on_close.hpp"
#include "app/opening/open_save_slot.hpp"
#include "app/opening/save_commands.hpp"
#include "app/saves/game_row_check.hpp"
#include "app/saves/refused_saves.hpp"
#include "app/saves/save_files.hpp"
#include "app/universes/folder_files.hpp"
#include "engine/universe/slug.hpp"

namespace hm::app {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

// A save that is not there is no damaged one, and the answer names no path.
AppError no_such_save() { return AppError::fixed("that save isn't in the saves folder"); }

// What the save list is to show for a file that failed to open: damaged-save refusals and
// SQLite's own verdict on the file; nothing for failures that say nothing about the file.
std::optional<std::string> damage_seen(std::exception_ptr failure) {
  if (file_damage(failure)) return as_app_error(failure)->text();
  try {
    std::rethrow_exception(failure);
  } catch (const AppError& e) {
    if (e.kind() == AppErrorKind::DamagedSave) return e.text();
  } catch (...) {
  }
  return std::nullopt;
}

// An id that cannot name a file inside the saves folder is answered as a missing save
// before anything is opened, so no path outside the folder is ever looked at. A file is
// judged before it is migrated, so one that is no save is refused unwritten. The save
// commands take the lock themselves and never log their errors.
json::value open_save(CommandCall& call) {
  const std::string id = call.args.text("id");
  const fs::path folder = saves_dir(call.platform);
  if (!is_plain_save_id(id)) throw no_such_save();
  const fs::path path = save_file_path(folder, id);
  if (!path_exists(path)) throw no_such_save();
  // Damage found, in this run or an earlier one, holds while the file is the one found damaged.
  if (std::optional<std::string> refused = refused_save_reason(path)) throw AppError::fixed(*refused);
  std::unique_ptr<SQLite::Database> conn;
  json::value state;
  try {
    refuse_special_file(path);
    refuse_file_without_game(path);
    conn = open_save_db(path, IntegrityCheck::after_unclean_end);
    bring_save_up_to_date(*conn);
    state = build_game_state(*conn, id);
  } catch (...) {
    conn.reset();
    if (std::optional<std::string> damage = damage_seen(std::current_exception())) {
      mark_refused_save(path, std::move(*damage));
    }
    fold_empty_log(path);
    throw;
  }
  clear_refused_save(path);
  install_open_save(call.session, id, std::move(conn), true);
  return state;
}

// Polled by the page, so a save that fails here must not fill the log line by line.
json::value game_state(CommandCall& call) {
  return with_open_save_unlogged(call.session,
                                 [](OpenSave& save) -> json::value { return build_game_state(*save.conn, save.id); });
}

json::value close_save(CommandCall& call) {
  std::optional<OpenSave> closed;
  {
    std::lock_guard lock(call.session.mutex);
    closed.swap(call.session.open);
  }
  if (closed) keep_history_for_next_open(*closed);
  return nullptr;
}

// A save that is not there is answered as open_save answers it; so is an id too long to
// name a file.
void remove_main_file(const fs::path& path) {
  std::error_code ec;
  const bool removed = fs::remove(path, ec);
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::filename_too_long) throw no_such_save();
  if (ec) throw AppError::file(ec.message());
  if (!removed) throw no_such_save();
}

json::value delete_save(CommandCall& call) {
  const std::string id = call.args.text("id");
  {
    std::lock_guard lock(call.session.mutex);
    if (call.session.open && call.session.open->id == id) {
      throw AppError::fixed("close this save before deleting it");
    }
  }
  const fs::path folder = saves_dir(call.platform);
  if (engine::slugify(id) != id) throw AppError::save_name_empty();
  const fs::path path = save_file_path(folder, id);
  remove_main_file(path);
  remove_side_file(path, "-wal");
  remove_side_file(path, "-shm");
  clear_refused_save(path);
  return nullptr;
}

}  // namespace

void add_open_save_commands(CommandTable& table) {
  table.add({"open_save", true, CommandThread::Pool, open_save});
  table.add({"game_state", true, CommandThread::Pool, game_state});
  table.add({"close_save", true, CommandThread::Pool, close_save});
  table.add({"delete_save", true, CommandThread::Pool, delete_save});
}

}  // namespace hm::app
