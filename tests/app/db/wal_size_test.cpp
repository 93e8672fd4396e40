// The save's write-ahead log after large writes: emptied once all of it is in the file,
// kept while a reader still reads it and cut back by a later write, gone once closed;
// folded from another connection without the save's own seeing a change.
#include "app/db/wal_size.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include <sqlite3.h>
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "app/db/save_db.hpp"
#include "app/db/write_watch.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;

std::uintmax_t wal_bytes(const fs::path& save) {
  const fs::path wal = save.string() + "-wal";
  return fs::exists(wal) ? fs::file_size(wal) : 0;
}

// One transaction of about `pages` pages of new rows.
void write_pages(SQLite::Database& db, int pages) {
  SQLite::Transaction tx(db);
  db.exec("CREATE TABLE IF NOT EXISTS filler (v BLOB)");
  SQLite::Statement add(db, "INSERT INTO filler (v) VALUES (randomblob(3500))");
  for (int i = 0; i < pages; ++i) {
    add.exec();
    add.reset();
  }
  tx.commit();
}

TEST(WalSize, ALargeCommitLeavesNoLogAndASmallOneLeavesItsOwn) {
  test::TempDir dir;
  const fs::path save = dir.path() / "wal.sqlite";
  auto db = open_save_db(save);
  write_pages(*db, 3 * kWalCheckpointFrames);
  EXPECT_EQ(wal_bytes(save), 0u);
  write_pages(*db, 10);
  EXPECT_GT(wal_bytes(save), 0u);
  EXPECT_LT(wal_bytes(save), static_cast<std::uintmax_t>(kWalKeptBytes));
  db.reset();
  EXPECT_FALSE(fs::exists(save.string() + "-wal"));
}

TEST(WalSize, AReaderInTheLogKeepsItUntilALaterWriteCutsItToTheLimit) {
  test::TempDir dir;
  const fs::path save = dir.path() / "wal.sqlite";
  auto db = open_save_db(save);
  write_pages(*db, 10);
  SQLite::Database reader(save.string(), SQLite::OPEN_READONLY);
  reader.exec("BEGIN");
  reader.execAndGet("SELECT COUNT(*) FROM filler");
  write_pages(*db, 3 * kWalCheckpointFrames);
  // The commit neither waited for the reader nor pulled the log from under it.
  EXPECT_GT(wal_bytes(save), static_cast<std::uintmax_t>(kWalKeptBytes));
  reader.exec("COMMIT");
  write_pages(*db, 10);
  EXPECT_LE(wal_bytes(save), static_cast<std::uintmax_t>(kWalKeptBytes));
}

// Before a large write the writer lets go of a log that a reader held through the last
// one, once the reader is done; a small log, or one still read, is left as it is.
TEST(WalSize, AHeldLogIsCheckpointedBeforeTheNextLargeWrite) {
  test::TempDir dir;
  const fs::path save = dir.path() / "wal.sqlite";
  auto db = open_save_db(save);
  const int busy_timeout = db->execAndGet("PRAGMA busy_timeout").getInt();
  write_pages(*db, 10);
  const std::uintmax_t small = wal_bytes(save);
  checkpoint_held_wal(*db);
  EXPECT_EQ(wal_bytes(save), small);
  SQLite::Database reader(save.string(), SQLite::OPEN_READONLY);
  reader.exec("BEGIN");
  reader.execAndGet("SELECT COUNT(*) FROM filler");
  write_pages(*db, 3 * kWalCheckpointFrames);
  checkpoint_held_wal(*db);
  EXPECT_GT(wal_bytes(save), static_cast<std::uintmax_t>(kWalKeptBytes));
  reader.exec("COMMIT");
  checkpoint_held_wal(*db);
  EXPECT_EQ(wal_bytes(save), 0u);
  EXPECT_EQ(db->execAndGet("PRAGMA busy_timeout").getInt(), busy_timeout);
  EXPECT_EQ(db->execAndGet("SELECT COUNT(*) FROM filler").getInt(), 3 * kWalCheckpointFrames + 10);
}

// The connection's watcher hears of each large commit whose checkpoint a reader held back,
// of none that emptied the log, and of nothing once taken away.
TEST(WalSize, AHeldLogIsToldOfUntilTheWatcherIsTakenAway) {
  test::TempDir dir;
  const fs::path save = dir.path() / "wal.sqlite";
  auto db = open_save_db(save);
  int told = 0;
  when_wal_left_held(*db, [&] { ++told; });
  write_pages(*db, 3 * kWalCheckpointFrames);
  EXPECT_EQ(told, 0);
  SQLite::Database reader(save.string(), SQLite::OPEN_READONLY);
  reader.exec("BEGIN");
  reader.execAndGet("SELECT COUNT(*) FROM filler");
  write_pages(*db, 3 * kWalCheckpointFrames);
  EXPECT_EQ(told, 1);
  when_wal_left_held(*db, {});
  write_pages(*db, 10);
  EXPECT_EQ(told, 1);
}

std::int64_t data_version(SQLite::Database& db) { return db.execAndGet("PRAGMA data_version").getInt64(); }

// What a checkpoint on another connection does to a connection's data_version: a passive
// one leaves it, a truncating one begins the log anew and moves it as a commit would.
TEST(WalSize, ATruncatingCheckpointElsewhereMovesTheDataVersionAndAPassiveOneDoesNot) {
  const std::pair<int, bool> modes[] = {{SQLITE_CHECKPOINT_PASSIVE, false}, {SQLITE_CHECKPOINT_TRUNCATE, true}};
  for (const auto& [mode, moves] : modes) {
    SCOPED_TRACE(mode);
    test::TempDir dir;
    const fs::path save = dir.path() / "wal.sqlite";
    auto db = open_save_db(save);
    write_pages(*db, 10);
    const std::int64_t before = data_version(*db);
    SQLite::Database other(save.string(), SQLite::OPEN_READWRITE);
    other.execAndGet("PRAGMA schema_version");
    ASSERT_EQ(sqlite3_wal_checkpoint_v2(other.getHandle(), "main", mode, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(data_version(*db) != before, moves);
  }
}

// A log a reader held through a large commit is folded once the reader lets go: its file is
// emptied, the save's own connection sees no change, and what is written after is kept
// whole, also by a copy of the files taken while the save is open (as a crash leaves them).
// A commit of another connection still moves the stamp.
TEST(WalSize, AFoldEmptiesTheHeldLogAndLeavesTheSaveStampAlone) {
  test::TempDir dir;
  const fs::path save = dir.path() / "wal.sqlite";
  auto db = open_save_db(save);
  write_pages(*db, 10);
  SQLite::Database reader(save.string(), SQLite::OPEN_READONLY);
  reader.exec("BEGIN");
  reader.execAndGet("SELECT COUNT(*) FROM filler");
  write_pages(*db, 3 * kWalCheckpointFrames);
  const WriteStamp history = history_stamp(*db).value();
  const WriteStamp tables = save_tables_stamp(*db).value();
  EXPECT_FALSE(fold_held_wal(save));
  EXPECT_GT(wal_bytes(save), static_cast<std::uintmax_t>(kWalKeptBytes));
  reader.exec("COMMIT");

  EXPECT_TRUE(fold_held_wal(save));
  EXPECT_EQ(wal_bytes(save), 0u);
  EXPECT_EQ(history_stamp(*db), history);
  EXPECT_EQ(save_tables_stamp(*db), tables);
  EXPECT_EQ(reader.execAndGet("SELECT COUNT(*) FROM filler").getInt(), 3 * kWalCheckpointFrames + 10);

  write_pages(*db, 10);
  EXPECT_GT(wal_bytes(save), 0u);
  EXPECT_LT(wal_bytes(save), static_cast<std::uintmax_t>(kWalKeptBytes));
  const fs::path copy = dir.path() / "copy.sqlite";
  fs::copy_file(save, copy);
  fs::copy_file(save.string() + "-wal", copy.string() + "-wal");
  {
    SQLite::Database copied(copy.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(copied.execAndGet("SELECT COUNT(*) FROM filler").getInt(), 3 * kWalCheckpointFrames + 20);
    EXPECT_EQ(copied.execAndGet("PRAGMA quick_check").getString(), "ok");
  }

  SQLite::Database other(save.string(), SQLite::OPEN_READWRITE);
  other.exec("INSERT INTO filler (v) VALUES (1)");
  EXPECT_NE(history_stamp(*db), history);
}

}  // namespace
}  // namespace hm::app
