#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <SQLiteCpp/Database.h>

#include "app/lib/save_slots.hpp"

namespace hm::app {

// The save the session holds open. Fields are released in declaration order.
struct OpenSave {
  std::string id;
  std::unique_ptr<SQLite::Database> conn;
  // What areas keep in memory for this save (the pending unlocks, the open pitch); lost
  // with the save.
  SaveSlots slots;
};

// The one lock of the program's own: a non-recursive mutex around the optional open save.
// Commands on the open save hold it for their whole work (see with_open_save).
class Session {
 public:
  std::mutex mutex;
  std::optional<OpenSave> open;  // guarded by mutex
};

}  // namespace hm::app
