// The session lock lets a waiting write in ahead of the reads that come after it, and does
// not starve a read behind a run of writes; besides that, it excludes as a shared lock does.
// The streams below never leave the lock free, so a lock that lets newcomers pass a waiting
// thread keeps it out until the stream stops at its cap: the checks count entries, never time.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/lib/session.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/lib/writer_first_mutex.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

using app::WriterFirstMutex;

// Where a stream stops by itself: a lock that lets the stream pass a waiting thread keeps it
// out until here, so the test fails instead of hanging. Far more entries than the stream can
// make while the waiting thread is merely slow to get in line.
constexpr std::int64_t kStreamCap = 2'000'000;
constexpr int kTurns = 5;
// Read threads of a stream, no more than the open save has read connections.
constexpr int kReaders = 3;

// Polls until `done` says yes, giving way to the other threads each time; at most a great
// many times.
bool eventually(const std::function<bool()>& done) {
  for (std::int64_t i = 0; i < 5'000'000; ++i) {
    if (done()) return true;
    std::this_thread::yield();
  }
  return false;
}

// Threads that hold one mode of the lock in relay: each stays inside until a later one has
// come in, so the lock is never free while they run, unless `must_leave` says a thread of the
// other mode waits (then the one inside lets go alone). `section` runs its body under the lock.
class Relay {
 public:
  Relay(std::function<void(const std::function<void()>&)> section, std::function<bool()> must_leave)
      : section_(std::move(section)), must_leave_(std::move(must_leave)) {
    for (auto& at : told_to_leave_at_) at = -1;
  }
  ~Relay() { stop(); }

  void start(int threads) {
    for (int t = 0; t < threads; ++t) {
      threads_.emplace_back([this] {
        while (!stop_ && entries_ < kStreamCap) section_([this] { hold(); });
      });
    }
  }

  void stop() {
    stop_ = true;
    for (auto& t : threads_) t.join();
    threads_.clear();
  }

  void begin_turn(int turn) { turn_ = turn; }
  std::int64_t entries() const { return entries_; }
  // The entries made when a thread inside was first told to leave in `turn`; -1 if none was.
  std::int64_t told_to_leave_at(int turn) const { return told_to_leave_at_[turn]; }
  int inside() const { return inside_; }
  int most_inside() const { return most_inside_; }
  // Set while the other mode holds the lock: the relay must never be inside then.
  std::atomic<bool> other_inside{false};
  std::atomic<int> faults{0};

 private:
  void hold() {
    const int now = ++inside_;
    for (int seen = most_inside_; now > seen && !most_inside_.compare_exchange_weak(seen, now);) {
    }
    if (other_inside) ++faults;
    const std::int64_t mine = ++entries_;
    while (!stop_ && entries_ == mine && entries_ < kStreamCap) {
      // Counted for the turn that ran all through the probe: a turn begun meanwhile probes again.
      const int turn = turn_;
      if (must_leave_() && turn_ == turn) {
        std::int64_t unset = -1;
        if (turn >= 0) told_to_leave_at_[turn].compare_exchange_strong(unset, entries_.load());
        break;
      }
      std::this_thread::yield();
    }
    if (other_inside) ++faults;
    --inside_;
  }

  std::function<void(const std::function<void()>&)> section_;
  std::function<bool()> must_leave_;
  std::atomic<bool> stop_{false};
  std::atomic<int> turn_{-1};
  std::atomic<std::int64_t> entries_{0};
  std::array<std::atomic<std::int64_t>, kTurns> told_to_leave_at_;
  std::atomic<int> inside_{0};
  std::atomic<int> most_inside_{0};
  std::vector<std::thread> threads_;
};

// A probe that takes nothing: true when a new read would be turned away now.
bool read_would_wait(WriterFirstMutex& m) {
  if (!m.try_lock_shared()) return true;
  m.unlock_shared();
  return false;
}

// Asks for the other mode `kTurns` times while `relay` runs: each turn gets in before the
// stream ends, with none of the relay inside. With `passed_after_line`, the relay is told to
// leave once the turn is in line (its probe), and at most that many of its entries, made by
// threads already past the lock, may follow.
void expect_turns_get_in(Relay& relay, const std::function<void(const std::function<void()>&)>& other,
                         std::optional<std::int64_t> passed_after_line) {
  std::int64_t in = 0;
  for (int turn = 0; turn < kTurns; ++turn) {
    SCOPED_TRACE(turn);
    // The relay holds the lock again once it has come in after the last turn; before the
    // first, it runs a while.
    const std::int64_t after = turn == 0 ? 100 : in;
    ASSERT_TRUE(eventually([&] { return relay.entries() > after; })) << "the relay never ran";
    relay.begin_turn(turn);
    other([&] {
      relay.other_inside = true;
      in = relay.entries();
      EXPECT_EQ(relay.inside(), 0);
      relay.other_inside = false;
    });
    EXPECT_LT(in, kStreamCap) << "it got in only once the stream stopped";
    if (!passed_after_line) continue;
    const std::int64_t lined_up = relay.told_to_leave_at(turn);
    EXPECT_GE(lined_up, 0) << "no read was ever turned away";
    if (lined_up >= 0) {
      EXPECT_LE(in - lined_up, *passed_after_line) << "reads came in after the write got in line";
    }
  }
  relay.stop();
  EXPECT_EQ(relay.faults, 0) << "both modes were inside at once";
}

TEST(WriterFirstMutex, ExcludesAsASharedLock) {
  enum class Held { Free, OneRead, TwoReads, Write };
  struct Case {
    Held held;
    bool write_gets_in;
    bool read_gets_in;
  };
  const Case cases[] = {
      {Held::Free, true, true},
      {Held::OneRead, false, true},
      {Held::TwoReads, false, true},
      {Held::Write, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.held));
    WriterFirstMutex m;
    if (c.held == Held::OneRead || c.held == Held::TwoReads) m.lock_shared();
    if (c.held == Held::TwoReads) {
      ASSERT_TRUE(m.try_lock_shared());
    }
    if (c.held == Held::Write) m.lock();

    const bool wrote = m.try_lock();
    EXPECT_EQ(wrote, c.write_gets_in);
    if (wrote) m.unlock();
    const bool read = m.try_lock_shared();
    EXPECT_EQ(read, c.read_gets_in);
    if (read) m.unlock_shared();

    if (c.held == Held::TwoReads) m.unlock_shared();
    if (c.held == Held::OneRead || c.held == Held::TwoReads) m.unlock_shared();
    if (c.held == Held::Write) m.unlock();
    EXPECT_TRUE(m.try_lock()) << "free again once every holder let go";
    m.unlock();
  }
}

// The read inside finishes; the write waits for it and turns new reads away meanwhile.
TEST(WriterFirstMutex, AWaitingWriteTurnsNewReadsAwayAndWaitsForTheReadInside) {
  WriterFirstMutex m;
  m.lock_shared();
  std::atomic<bool> wrote{false};
  std::thread writer([&] {
    std::lock_guard<WriterFirstMutex> lock(m);
    wrote = true;
  });
  EXPECT_TRUE(eventually([&] { return read_would_wait(m); })) << "a new read got in past the waiting write";
  EXPECT_FALSE(wrote) << "the write got in beside a read";
  m.unlock_shared();
  writer.join();
  EXPECT_TRUE(wrote);
  EXPECT_FALSE(read_would_wait(m));
}

TEST(WriterFirstMutex, AWriteGetsInThroughAStreamOfOverlappingReads) {
  WriterFirstMutex m;
  Relay readers(
      [&](const std::function<void()>& body) {
        std::shared_lock<WriterFirstMutex> lock(m);
        body();
      },
      [&] { return read_would_wait(m); });
  readers.start(kReaders);
  expect_turns_get_in(
      readers,
      [&](const std::function<void()>& body) {
        std::lock_guard<WriterFirstMutex> lock(m);
        body();
      },
      kReaders);
  EXPECT_GE(readers.most_inside(), 2) << "the reads never overlapped";
}

// Writes that keep a writer always in line do not starve a read: it goes in when the write
// it waited for lets go, before the writers behind it.
TEST(WriterFirstMutex, AReadGetsInThroughAStreamOfWrites) {
  WriterFirstMutex m;
  std::atomic<int> asking{0};  // writers that have asked and not yet got in
  // No later write can come in while one holds the lock: the one inside lets go once
  // another has asked.
  Relay writers(
      [&](const std::function<void()>& body) {
        ++asking;
        std::lock_guard<WriterFirstMutex> lock(m);
        --asking;
        body();
      },
      [&] { return asking > 0; });
  writers.start(3);
  expect_turns_get_in(
      writers,
      [&](const std::function<void()>& body) {
        std::shared_lock<WriterFirstMutex> lock(m);
        body();
      },
      std::nullopt);
  EXPECT_EQ(writers.most_inside(), 1) << "two writes were inside at once";
}

// The same through the session: reads of the open save on its read connections, a write on
// its own connection.
TEST(SessionLock, AWriteOnTheOpenSaveGetsInThroughAStreamOfReads) {
  TempDir dir;
  const std::filesystem::path path = dir.path() / "stream.sqlite";
  auto conn = std::make_unique<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  conn->exec("PRAGMA journal_mode=WAL");
  conn->exec("CREATE TABLE marks (turn INTEGER)");
  app::Session session;
  session.open.emplace(app::OpenSave{
      "stream", std::move(conn), {},
      std::make_unique<app::ReadPool>([path] { return app::open_save_reader(path); }, app::kReadConnections)});

  std::atomic<int> on_own_connection{0};
  Relay readers(
      [&](const std::function<void()>& body) {
        const app::ReadCallScope read(true);
        app::with_open_save(session, [&](app::OpenSave& save) {
          if (save.conn.get() == session.open->conn.get()) ++on_own_connection;
          body();
        });
      },
      [&] { return read_would_wait(session.mutex); });
  readers.start(kReaders);
  int turn = 0;
  expect_turns_get_in(
      readers,
      [&](const std::function<void()>& body) {
        const app::ReadCallScope write(false);
        app::with_open_save(session, [&](app::OpenSave& save) {
          SQLite::Statement mark(*save.conn, "INSERT INTO marks VALUES (?1)");
          mark.bind(1, ++turn);
          mark.exec();
          body();
        });
      },
      kReaders);
  EXPECT_GE(readers.most_inside(), 2) << "the reads never overlapped";
  EXPECT_EQ(on_own_connection, 0) << "a read ran on the save's own connection";
  EXPECT_EQ(session.open->conn->execAndGet("SELECT count(*) FROM marks").getInt(), kTurns);
}

}  // namespace
}  // namespace hm::test
