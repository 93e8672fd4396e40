#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "app/recruiting/open_pitch.hpp"
#include "app/services/unlock.hpp"

namespace hm::app {

// The save the session holds open. Fields are released in declaration order.
struct OpenSave {
  std::string id;
  std::unique_ptr<SQLite::Database> conn;
  // Achievements unlocked in this save and not yet shown; drained by take_unlocks.
  std::vector<Unlock> pending_unlocks;
  // The recruiting pitch in progress or just finished; memory only, lost with the save.
  std::optional<Pitch> pitch;
};

// The one lock of the program's own: a non-recursive mutex around the optional open save.
// Commands on the open save hold it for their whole work (see with_open_save).
class Session {
 public:
  std::mutex mutex;
  std::optional<OpenSave> open;  // guarded by mutex
};

}  // namespace hm::app
