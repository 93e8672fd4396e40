// The save's write-ahead log after large writes: emptied once all of it is in the file,
// kept while a reader still reads it and cut back by a later write, gone once closed.
#include "app/db/wal_size.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "app/db/save_db.hpp"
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

}  // namespace
}  // namespace hm::app
