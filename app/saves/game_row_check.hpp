// The decision, before a save is migrated or written, that a file in the saves folder is
// no save at all.
#pragma once

#include <filesystem>

namespace hm::app {

// Refuses a file without the game row (an empty file, a database of something else, a
// creation that never got that far) with the damaged-save error "missing game row", and
// one whose pages SQLite finds malformed on the way with "database disk image is
// malformed". Looks through a read-only connection, so nothing is written; other
// failures are the database error.
void refuse_file_without_game(const std::filesystem::path& file);

}  // namespace hm::app
