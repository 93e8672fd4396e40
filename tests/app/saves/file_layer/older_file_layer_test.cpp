// The check's reads go through a file layer of its own over the system's. Its own binary:
// the layer wraps whichever system layer is the default when the first check starts.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <memory>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/save_health.hpp"
#include "app/saves/save_damage.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

// Over a system file of the first version of the I/O methods (SQLite's dot-file locking
// layer: no shared memory, no memory mapping), the check's file is of that version too, so
// SQLite never calls what the system file lacks: a log it cannot read then says nothing of
// the file, and the save is written as before.
TEST(OlderFileLayer, TheCheckCallsNothingTheSystemFileLacks) {
  test::TempDir dir;
  const std::string file = (dir.path() / "older.sqlite").string();
  SQLite::Database writer(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 0, "unix");
  writer.exec("PRAGMA journal_mode = WAL");
  writer.exec("CREATE TABLE t (x)");
  writer.exec("INSERT INTO t VALUES (1)");

  sqlite3_vfs* ordinary = sqlite3_vfs_find(nullptr);
  sqlite3_vfs* older = sqlite3_vfs_find("unix-dotfile");
  ASSERT_NE(older, nullptr);
  ASSERT_EQ(sqlite3_vfs_register(older, 1), SQLITE_OK);
  const auto health = std::make_shared<SaveHealth>();
  {
    const std::shared_ptr<void> watch = watch_save_damage(file, writer, health, true);
    EXPECT_TRUE(wait_for_every_damage_check(std::chrono::seconds(60)));
    writer.exec("INSERT INTO t VALUES (2)");
  }
  sqlite3_vfs_register(ordinary, 1);
  EXPECT_FALSE(health->damaged());
  EXPECT_EQ(writer.execAndGet("SELECT COUNT(*) FROM t").getInt(), 2);
}

}  // namespace
}  // namespace hm::app
