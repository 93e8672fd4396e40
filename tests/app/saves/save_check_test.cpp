// The check of every page after the open, against the screens' reads, the writes and the
// close: reads go first for a while, a write waits for the verdict, and a close waits for
// nothing and folds nothing into a file not found sound.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <string>
#include <utility>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/wal_size.hpp"
#include "app/lib/save_health.hpp"
#include "app/lib/session.hpp"
#include "app/saves/save_damage.hpp"
#include "tests/app/saves/damage_fixture.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace std::chrono_literals;
using test::HeldCheck;
using test::kMalformedSave;
using test::scalar;

constexpr const char* kChoose =
    R"({"programId":1,"firstName":"Pat","lastName":"Doe","recruiting":34,"scouting":33,"development":33})";

// A command registered as a read running for as long as this lives.
struct ReadRunning {
  ReadCallScope read{true};
};

// Reads wait for the check's walk no longer than this while it lives.
struct LongestWait {
  explicit LongestWait(std::chrono::milliseconds longest) { set_longest_damage_check_wait(longest); }
  ~LongestWait() { set_longest_damage_check_wait(kLongestDamageCheckWait); }
  LongestWait(const LongestWait&) = delete;
  LongestWait& operator=(const LongestWait&) = delete;
};

// A stopped check kept from ending while this lives.
struct HeldPastStop {
  HeldPastStop() { hold_stopped_damage_check(true); }
  ~HeldPastStop() { hold_stopped_damage_check(false); }
  HeldPastStop(const HeldPastStop&) = delete;
  HeldPastStop& operator=(const HeldPastStop&) = delete;
};

// Threads of this process named as the check's thread.
int check_threads_alive() {
  int alive = 0;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name == "save check") ++alive;
  }
  return alive;
}

struct SaveCheckTest : test::DamageFixture {
  // A closed save of the small league, the last leaf page of its boosters (which choosing
  // the program does not read) overwritten when asked.
  void closed_save(const std::string& id, bool damaged) {
    create(id);
    ASSERT_TRUE(run("close_save").ok);
    if (damaged) smash_page(save_file(id), last_leaf_of(id, "boosters"));
  }

  void TearDown() override { EXPECT_TRUE(wait_for_every_damage_check(60s)); }
};

// While a read runs, the check's reads wait for it; a write that comes has the check end
// without waiting any longer, and is let through on the sound save.
TEST_F(SaveCheckTest, AReadPausesTheCheckAndAWriteEndsThePause) {
  closed_save("paused", false);
  const LongestWait unbounded(1h);
  const ReadRunning read;
  ASSERT_TRUE(run("open_save", open_args("paused")).ok);
  EXPECT_FALSE(wait_for_damage_check(*session.open, 300ms)) << "the check did not wait for the read";
  session.open->conn->exec("UPDATE game SET name = 'Written'");
  EXPECT_TRUE(wait_for_damage_check(*session.open, 60s)) << "the write did not end the check's pause";
  EXPECT_EQ(scalar(*session.open->conn, "SELECT name = 'Written' FROM game"), 1);
}

// A read that never ends (the worst of a steady stream) holds the check back only for a
// while at a time: the damage is found all the same.
TEST_F(SaveCheckTest, TheCheckEndsUnderAStreamOfReads) {
  closed_save("streamed", true);
  const ReadRunning read;
  ASSERT_TRUE(run("open_save", open_args("streamed")).ok);
  ASSERT_TRUE(wait_for_damage_check(*session.open, 60s)) << "the check never took its turn";
  EXPECT_EQ(damaged_of("streamed"), kMalformedSave);
}

// A write that comes while the check runs waits for its verdict: refused with the damage
// on a damaged save, whose file it leaves as it was; let through on a sound one.
TEST_F(SaveCheckTest, AWriteDuringTheCheckWaitsForItsVerdict) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "sound");
    const std::string id = damaged ? "damaged" : "sound";
    closed_save(id, damaged);
    const std::string bytes = test::read_text(save_file(id));
    {
      HeldCheck held;
      ASSERT_TRUE(run("open_save", open_args(id)).ok);
      wait_for_held_damage_check(*session.open);
      std::future<test::Answer> write = std::async(std::launch::async, [&] { return run("choose_program", kChoose); });
      EXPECT_EQ(write.wait_for(300ms), std::future_status::timeout) << "the write did not wait for the check";
      hold_damage_check(false);
      const test::Answer answer = write.get();
      if (damaged) {
        EXPECT_EQ(answer.text, kMalformedSave);
      } else {
        EXPECT_TRUE(answer.ok) << answer.text;
      }
    }
    ASSERT_TRUE(run("close_save").ok);
    if (damaged) {
      EXPECT_TRUE(test::read_text(save_file(id)) == bytes) << "the file was written into";
      EXPECT_EQ(damaged_of(id), kMalformedSave);
    } else {
      EXPECT_EQ(damaged_of(id), "<healthy>");
    }
  }
}

// A close while the check runs neither waits for it (here it cannot end until let go) nor
// puts anything into the file: not the log a run that did not end left beside it, not the
// kept history the close would store. The next open, while the old check still runs,
// checks that log with its own and, once found sound, its close folds it.
TEST_F(SaveCheckTest, ACloseBeforeTheVerdictWaitsForNothingAndFoldsNothing) {
  create("Crashed");
  ASSERT_TRUE(run("close_save").ok);
  {
    // A run still writing when it stopped: its log is copied beside the file while open.
    SQLite::Database writer(save_file("crashed").string(), SQLite::OPEN_READWRITE);
    writer.exec("UPDATE game SET name = 'Left Open'");
    fs::copy_file(save_file("crashed").string() + "-wal", save_file("left").string() + "-wal");
    fs::copy_file(save_file("crashed"), save_file("left"));
  }
  const std::string file = test::read_text(save_file("left"));
  std::future<test::Answer> close;  // outlives the hold, whatever fails
  const HeldPastStop past_stop;
  {
    HeldCheck held;
    ASSERT_TRUE(run("open_save", open_args("left")).ok);
    wait_for_held_damage_check(*session.open);
    for (const auto& [name, args] :
         {std::pair{"leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})"},
          std::pair{"rushmore", R"({"scope":{"kind":"national"}})"}}) {
      const test::Answer read = run(name, args);
      ASSERT_TRUE(read.ok) << name << ": " << read.text;
    }
    const std::string log = test::read_text(save_file("left").string() + "-wal");
    close = std::async(std::launch::async, [&] { return run("close_save"); });
    ASSERT_EQ(close.wait_for(30s), std::future_status::ready) << "the close waited for the check";
    EXPECT_TRUE(close.get().ok);
    EXPECT_FALSE(wait_for_every_damage_check(0ms)) << "the check ended before it was let go";
    EXPECT_TRUE(test::read_text(save_file("left")) == file) << "the file was written into";
    EXPECT_TRUE(test::read_text(save_file("left").string() + "-wal") == log) << "the log was written into";
  }
  ASSERT_TRUE(run("open_save", open_args("left")).ok);
  EXPECT_EQ(json::parse(run("game_state").text).at("name"), "Left Open");
  wait_for_damage_check(*session.open);
  ASSERT_TRUE(run("close_save").ok);
  EXPECT_FALSE(fs::exists(save_file("left").string() + "-wal"));
  EXPECT_EQ(damaged_of("left"), "<healthy>");
}

// A log a reader held through a large write is folded once the reader lets go, with no
// later write or command to do it; never into a save found damaged meanwhile.
TEST_F(SaveCheckTest, ALogHeldThroughALargeWriteIsFoldedOnceLetGo) {
  const auto kept = static_cast<std::uintmax_t>(kWalKeptBytes);
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "sound");
    const std::string id = damaged ? "damaged" : "sound";
    closed_save(id, false);
    ASSERT_TRUE(run("open_save", open_args(id)).ok);
    wait_for_damage_check(*session.open);
    SQLite::Database& writer = *session.open->conn;
    {
      SQLite::Database reader(save_file(id).string(), SQLite::OPEN_READONLY);
      reader.exec("BEGIN");
      reader.execAndGet("SELECT COUNT(*) FROM game");
      SQLite::Transaction tx(writer);
      writer.exec("CREATE TABLE filler (v BLOB)");
      writer.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(3 * kWalCheckpointFrames) + ") INSERT INTO filler SELECT randomblob(3500) FROM n");
      tx.commit();
      ASSERT_GT(log_bytes(id), kept) << "the reader did not hold the log";
      if (damaged) session.open->slots.get<SaveHealthSlot>().health->mark_damaged("database disk image is malformed");
      reader.exec("COMMIT");
    }
    if (damaged) {
      EXPECT_TRUE(wait_for_every_damage_check(60s));
      EXPECT_GT(log_bytes(id), kept) << "the log was folded into a damaged file";
    } else {
      for (int i = 0; i < 600 && log_bytes(id) > 0; ++i) std::this_thread::sleep_for(100ms);
      EXPECT_EQ(log_bytes(id), 0u) << "the held log was never folded";
      EXPECT_EQ(scalar(writer, "SELECT COUNT(*) FROM filler"), 3 * kWalCheckpointFrames);
    }
    ASSERT_TRUE(run("close_save").ok);
  }
}

// Checks left to end alone leave no thread behind once they have ended.
TEST_F(SaveCheckTest, NoCheckThreadOutlivesOpensAndCloses) {
  closed_save("cycled", false);
  for (int cycle = 0; cycle < 50; ++cycle) {
    ASSERT_TRUE(run("open_save", open_args("cycled")).ok);
    ASSERT_TRUE(run("close_save").ok);
  }
  ASSERT_TRUE(wait_for_every_damage_check(60s));
  EXPECT_EQ(check_threads_alive(), 0);
}

}  // namespace
}  // namespace hm::app
