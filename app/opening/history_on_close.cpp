#include "app/opening/history_on_close.hpp"

#include <memory>

#include <SQLiteCpp/Database.h>

#include "app/lib/save_health.hpp"
#include "app/lib/session.hpp"
#include "app/records/kept_leader_lines.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/saves/save_damage.hpp"

namespace hm::app {

namespace {

bool known_damaged(OpenSave& save) {
  const std::shared_ptr<SaveHealth>& health = save.slots.get<SaveHealthSlot>().health;
  return health && health->damaged();
}

}  // namespace

void keep_history_for_next_open(OpenSave& save) {
  save.background.reset();
  // Nothing is committed into a save found damaged, or not yet found sound by its check
  // (left now, without waiting for it): its log is not written into either.
  const bool writable = stop_damage_check(save);
  if (!save.conn || !writable || known_damaged(save)) return;
  try {
    store_kept_leader_lines_on_close(*save.conn, save.slots);
  } catch (...) {
    // Read from scratch at the next opening.
  }
  try {
    store_kept_rushmore_on_close(*save.conn, save.slots);
  } catch (...) {
    // As for the lines.
  }
}

}  // namespace hm::app
