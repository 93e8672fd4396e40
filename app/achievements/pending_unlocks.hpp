#pragma once
#include <vector>

#include "app/achievements/unlock.hpp"
#include "app/lib/session.hpp"

namespace hm::app {

// Achievements unlocked in the open save and not yet shown, kept in the save's slots;
// drained by take_unlocks.
struct PendingUnlocks {
  std::vector<Unlock> list;
};

inline std::vector<Unlock>& pending_unlocks(OpenSave& save) {
  return save.slots.get<PendingUnlocks>().list;
}

}  // namespace hm::app
