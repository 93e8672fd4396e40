#include "app/opening/open_save_slot.hpp"

#include <mutex>
#include <optional>

#include <SQLiteCpp/Database.h>

#include "app/lib/session.hpp"
#include "app/opening/backfill_on_open.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/standings/preseason_rankings.hpp"

namespace hm::app {

void install_open_save(Session& session, std::string id, std::unique_ptr<SQLite::Database> conn) {
  std::optional<OpenSave> replaced;
  {
    std::lock_guard<std::mutex> lock(session.mutex);
    replaced = std::move(session.open);
    session.open.emplace(OpenSave{std::move(id), std::move(conn), {}});
  }
}

void bring_save_up_to_date(SQLite::Database& db) {
  backfill_on_open(db);
  ensure_regular_season(db);
  freeze_preseason_rankings(db);
}

}  // namespace hm::app
