// Keeping a save's write-ahead log small while the game plays: the large writes of a season
// (a phase of games, a prune, a new year) would otherwise leave it at their size until the
// save is closed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace SQLite {
class Database;
}

namespace hm::app {

// The log kept after a checkpoint, at most (journal_size_limit).
inline constexpr std::int64_t kWalKeptBytes = 4 * 1024 * 1024;
// A commit that leaves more frames than this in the log checkpoints it (SQLite's own
// automatic checkpoint starts at the same count).
inline constexpr int kWalCheckpointFrames = 1000;

// On a read-write connection of a save in WAL mode: caps the log kept after a checkpoint,
// and in place of SQLite's automatic checkpoint runs, after each commit that leaves more
// than kWalCheckpointFrames frames, one that copies the log into the file and, once all of
// it is there, truncates it. A reader is never waited for: a log a reader still holds stays
// until a later commit, or the next write cuts it to kWalKeptBytes. `busy_timeout_ms` is
// the connection's own, set back after the truncation, which waits for nobody.
void keep_wal_small(SQLite::Database& db, int busy_timeout_ms);

// On such a connection: `held` is called, on its thread right after a commit, each time that
// commit's checkpoint leaves the log larger than it is kept (a reader held it), so that it
// can be folded later from elsewhere (fold_held_wal); it must not wait for anything. An
// empty one takes it away. Nothing else of the connection is kept.
void when_wal_left_held(SQLite::Database& db, std::function<void()> held);

// On such a connection, idle: a log still larger than it is kept (its last large commit
// found a reader holding it) is checkpointed as that commit's would have been, so that the
// next large write does not add to it. Held by the running save's background history
// reading (app/db/kept_place.hpp), it waits for that reading to be done first. Nothing for
// a log kept small.
void checkpoint_held_wal(SQLite::Database& db);

// The same for a save at `file` whose own connection may be busy, from a read-write
// connection of its own, waiting for nobody: for a reading that held the log through a
// large commit, once it has let go. The log's file is emptied but the log not begun anew,
// so the save's own connection sees no change (its data_version holds). False when the log
// is still larger than it is kept (a reader or a write holds it); true when it is not,
// folded or not.
bool fold_held_wal(const std::filesystem::path& file);

}  // namespace hm::app
