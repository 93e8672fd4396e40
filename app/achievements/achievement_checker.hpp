#pragma once

namespace hm::app {

struct OpenSave;

// Finds the achievements newly earned in the open save, stamps them all with one time in
// achievements.json and appends them, in table order, to pending_unlocks(save). Call it at the
// end of a state-changing command's work, after its commit, still under the session lock
// (inside with_open_save). It never throws for the save's data: a failing query writes one
// "achievements: …" line to the application log and records nothing, and a file that
// cannot be written is not reported. Does nothing before the data folder is known.
void check_achievements(OpenSave& save);

}  // namespace hm::app
