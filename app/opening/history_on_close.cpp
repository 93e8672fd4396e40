#include "app/opening/history_on_close.hpp"

#include <SQLiteCpp/Database.h>

#include "app/lib/session.hpp"
#include "app/records/kept_leader_lines.hpp"
#include "app/rushmore/kept_rushmore.hpp"

namespace hm::app {

void keep_history_for_next_open(OpenSave& save) {
  save.background.reset();
  if (!save.conn) return;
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
