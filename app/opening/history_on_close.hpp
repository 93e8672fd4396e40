// What a save keeps of its closed seasons for its next opening, written as it is closed.
#pragma once

namespace hm::app {

struct OpenSave;

// Stops the save's background work and the check of its file (without waiting for the
// check's end), then stores in the save the kept history that its stamp still vouches for
// (app/records/kept_leader_lines.hpp, app/rushmore/kept_rushmore.hpp), so that the next
// opening reads it back whole; nothing for a save known to be damaged, or whose check had
// not found it sound yet. Never fails: a save that cannot take it reads from scratch.
void keep_history_for_next_open(OpenSave& save);

}  // namespace hm::app
