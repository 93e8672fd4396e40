/*
 * Prepares a save completely while no lock is held, then swaps it into the session in one short
 * step. The health record is shared by the save's slots and the damage watch, and both background
 * tasks are started first and handed over with the save.
 */
#include "app/opening/open_save_slot.hpp"

#include <filesystem>
#include <mutex>
#include <optional>

#include <SQLiteCpp/Database.h>

#include "app/db/save_db.hpp"
#include "app/lib/save_health.hpp"
#include "app/lib/session.hpp"
#include "app/opening/backfill_on_open.hpp"
#include "app/opening/history_on_close.hpp"
#include "app/opening/history_warm.hpp"
#include "app/saves/save_damage.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/standings/preseason_rankings.hpp"

namespace hm::app {

void install_open_save(Session& session, std::string id, std::unique_ptr<SQLite::Database> conn, bool check_file) {
  const std::filesystem::path path = conn->getFilename();
  auto readers = std::make_unique<ReadPool>([path] { return open_save_reader(path); }, kReadConnections);
  SaveSlots slots;
  std::shared_ptr<SaveHealth> health = new_save_health(path);
  slots.get<SaveHealthSlot>().health = health;
  std::shared_ptr<void> check = watch_save_damage(path, *conn, std::move(health), check_file);
  // Has to come before the swap: once the save is in the session, a command could write through
  // this connection while the snapshot is being taken.
  std::shared_ptr<void> warm = start_history_warm(path, *conn, slots);
  std::optional<OpenSave> replaced;
  {
    std::lock_guard lock(session.mutex);
    replaced = std::move(session.open);
    session.open.emplace(OpenSave{std::move(id), std::move(conn), std::move(slots), std::move(readers)});
    session.open->background = std::move(warm);
    session.open->check = std::move(check);
  }
  // Outside the lock's block, so storing the old save's history holds up no command waiting for
  // the session.
  if (replaced) keep_history_for_next_open(*replaced);
}

void bring_save_up_to_date(SQLite::Database& db) {
  backfill_on_open(db);
  ensure_regular_season(db);
  freeze_preseason_rankings(db);
}

}  // namespace hm::app
