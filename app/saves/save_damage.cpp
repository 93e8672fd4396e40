#include "app/saves/save_damage.hpp"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "app/db/save_db.hpp"
#include "app/db/wal_size.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/save_health.hpp"
#include "app/lib/session.hpp"
#include "app/saves/refused_saves.hpp"

namespace hm::app {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStepsBetweenChecks = 1000;
constexpr const char* kMalformed = "database disk image is malformed";
// A log the save's own connection is writing into is folded once that write is done.
constexpr int kFoldTries = 50;
constexpr std::chrono::milliseconds kFoldPause{20};
// A log a large commit left held by a reader is tried again this often, for this long after
// the last such commit: the screens' reads let go of it soon, but nothing else may come to
// fold it.
constexpr std::chrono::milliseconds kHeldLogPause{200};
constexpr std::chrono::seconds kHeldLogTries{20};

constexpr int kBusyTimeoutMs = 5000;
constexpr const char* kGivingWayVfs = "hm-gives-way";
constexpr std::chrono::milliseconds kGiveWayPause{2};
// Once it has waited its longest for the screens' reads, the check reads this long without
// waiting: it keeps at least a third of its own pace under a steady stream of reads.
constexpr std::chrono::milliseconds kTurn{10};
std::atomic<std::chrono::milliseconds::rep> g_longest_wait_ms{kLongestDamageCheckWait.count()};

// Linux's I/O priority classes (linux/ioprio.h), set per thread. A thread may always set its
// own back from the idle class to the one it had, where the scheduling class and the nice
// value could not be given back without privilege.
constexpr int kIoprioWhoProcess = 1;
constexpr int kIoprioClassShift = 13;
constexpr int kIoprioClassIdle = 3;

int own_io_priority() { return static_cast<int>(syscall(SYS_ioprio_get, kIoprioWhoProcess, gettid())); }
void set_own_io_priority(int priority) { syscall(SYS_ioprio_set, kIoprioWhoProcess, gettid(), priority); }

// What the check has found, once it has ended or found it: `unknown` for a check that ended
// without a word on the file (none was asked for, or it could not read it), whose save is
// written as if it had found it sound.
enum class Verdict { pending, sound, damaged, unknown };

class Check;

// Work on a save's file on a thread of its own, kept in the registry of such threads below.
class Job {
 public:
  virtual ~Job() = default;
  // Asks it to end soon; waits for nothing.
  virtual void halt() = 0;

  bool ended() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
  }

  bool wait(std::chrono::milliseconds within) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, within, [&] { return ended_; });
  }

 protected:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ended_ = false;  // guarded by mutex_, set as the work ends (changed_ then told)
};

// Set on the check's thread while it walks the pages: its reads give way to the screens'.
struct GivingWay {
  const Check& check;
  int ordinary_io = -1;  // the disk priority to go back to, while the thread has the idle one
  Clock::time_point turn_ends{};
};
thread_local GivingWay* t_giving_way = nullptr;

// The tests' hold; never destroyed, as a check's thread may still wait on it as the
// process ends.
struct Hold {
  std::mutex mutex;
  std::condition_variable changed;
  bool held = false;             // guarded by mutex
  bool held_past_stop = false;   // guarded by mutex
};
Hold& the_hold() {
  static Hold* const hold = new Hold;
  return *hold;
}

// The check of one save's file, shared by the save's watch and the check's thread, so that
// a thread left to end alone when the save closes touches nothing the session frees.
class Check final : public Job {
 public:
  Check(fs::path file, std::shared_ptr<SaveHealth> health) : file_(std::move(file)), health_(std::move(health)) {}

  // No check is run: the save is written and folded as if found sound.
  void mark_unchecked() {
    std::lock_guard<std::mutex> lock(mutex_);
    verdict_.store(Verdict::unknown);
    ended_ = true;
  }

  void run();

  // The check's reads stop waiting for the screens' (a write waits for its verdict, or it
  // is stopped).
  bool must_not_wait() const { return hurry_.load() || stop_.load(); }

  // Sets the stop and interrupts the walk wherever it is; waits for nothing. Answers
  // whether the file may still be written into and folded: found sound, or no word asked
  // for or to be had; a check left before its verdict leaves the file as it is.
  bool stop() {
    stop_.store(true);
    {
      std::lock_guard<std::mutex> lock(the_hold().mutex);
      interrupted_.store(true);
    }
    the_hold().changed.notify_all();
    std::lock_guard<std::mutex> lock(mutex_);
    if (reader_ != nullptr) sqlite3_interrupt(reader_);
    changed_.notify_all();  // a fold waiting between its tries, a commit waiting for the verdict
    const Verdict verdict = verdict_.load();
    if (verdict == Verdict::pending && !ended_) left_unfolded_ = true;
    return (verdict == Verdict::sound || verdict == Verdict::unknown) && !health_->damaged();
  }

  // Whether the save's own connection may commit now, on its thread right before each
  // commit. While the check runs, the commit waits for its verdict, the check's reads no
  // longer giving way to the screens'.
  bool may_commit() {
    if (health_->damaged()) return false;
    const Verdict now = verdict_.load();
    if (now == Verdict::sound || now == Verdict::unknown) return true;
    std::unique_lock<std::mutex> lock(mutex_);
    hurry_.store(true);
    changed_.wait(lock, [&] { return verdict_.load() != Verdict::pending || ended_ || stop_.load(); });
    if (health_->damaged()) return false;
    // Sound, or ended without a word on the file as before any check; not when left before
    // its verdict: nothing goes into a file not found sound.
    const Verdict verdict = verdict_.load();
    return verdict == Verdict::sound || verdict == Verdict::unknown;
  }

  void halt() override { stop(); }

  void wait_held() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return held_ || ended_; });
  }

 private:
  static int stopping(void* self) { return static_cast<Check*>(self)->stop_.load() ? 1 : 0; }

  // The connection stop() interrupts, from when it exists until it closes.
  class Attached {
   public:
    Attached(Check& check, sqlite3* reader) : check_(check) {
      std::lock_guard<std::mutex> lock(check_.mutex_);
      check_.reader_ = reader;
    }
    ~Attached() {
      std::lock_guard<std::mutex> lock(check_.mutex_);
      check_.reader_ = nullptr;
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

   private:
    Check& check_;
  };

  void wait_if_held() {
    Hold& hold = the_hold();
    std::unique_lock<std::mutex> lock(hold.mutex);
    if (!hold.held) return;
    {
      std::lock_guard<std::mutex> mine(mutex_);
      held_ = true;
    }
    changed_.notify_all();
    hold.changed.wait(lock, [&] { return !hold.held || interrupted_.load(); });
  }

  void wait_if_held_past_stop() {
    Hold& hold = the_hold();
    std::unique_lock<std::mutex> lock(hold.mutex);
    hold.changed.wait(lock, [&] { return !hold.held_past_stop || !stop_.load(); });
  }

  Verdict check_pages();
  void fold_held_log();

  const fs::path file_;
  const std::shared_ptr<SaveHealth> health_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> hurry_{false};
  std::atomic<bool> interrupted_{false};  // set under the hold's mutex
  std::atomic<Verdict> verdict_{Verdict::pending};  // set under mutex_
  sqlite3* reader_ = nullptr;   // guarded by mutex_
  bool held_ = false;           // guarded by mutex_
  bool left_unfolded_ = false;  // guarded by mutex_: the save closed before the verdict
};

// Before a read of the check's, waits while a command registered as a read runs, at most
// the longest wait; then the check takes its turn. No waiting at all once a write waits for
// the verdict or the check is stopped, and the disk's ordinary share back.
void give_way() {
  GivingWay* way = t_giving_way;
  if (way == nullptr) return;
  if (way->check.must_not_wait()) {
    if (way->ordinary_io >= 0) set_own_io_priority(std::exchange(way->ordinary_io, -1));
    return;
  }
  if (reads_running() == 0) return;
  Clock::time_point now = Clock::now();
  if (now < way->turn_ends) return;
  const Clock::time_point longest = now + std::chrono::milliseconds(g_longest_wait_ms.load());
  while (reads_running() > 0 && !way->check.must_not_wait()) {
    if (now >= longest) {
      way->turn_ends = now + kTurn;
      return;
    }
    std::this_thread::sleep_for(kGiveWayPause);
    now = Clock::now();
  }
}

// The system's file, each read of which (of the file and of its log) first gives way while
// a command registered as a read runs: the walk of the pages is one step of SQLite's, with
// no other place to pause it.
struct GivingWayFile {
  sqlite3_file base;
  sqlite3_file* real;  // right behind this, szOsFile of the system's own
};

sqlite3_file* real_of(sqlite3_file* f) { return reinterpret_cast<GivingWayFile*>(f)->real; }
const sqlite3_io_methods& real_methods(sqlite3_file* f) { return *real_of(f)->pMethods; }

int gw_close(sqlite3_file* f) { return real_methods(f).xClose(real_of(f)); }
int gw_read(sqlite3_file* f, void* out, int bytes, sqlite3_int64 at) {
  give_way();
  return real_methods(f).xRead(real_of(f), out, bytes, at);
}
int gw_write(sqlite3_file* f, const void* in, int bytes, sqlite3_int64 at) {
  return real_methods(f).xWrite(real_of(f), in, bytes, at);
}
int gw_truncate(sqlite3_file* f, sqlite3_int64 size) { return real_methods(f).xTruncate(real_of(f), size); }
int gw_sync(sqlite3_file* f, int flags) { return real_methods(f).xSync(real_of(f), flags); }
int gw_file_size(sqlite3_file* f, sqlite3_int64* size) { return real_methods(f).xFileSize(real_of(f), size); }
int gw_lock(sqlite3_file* f, int level) { return real_methods(f).xLock(real_of(f), level); }
int gw_unlock(sqlite3_file* f, int level) { return real_methods(f).xUnlock(real_of(f), level); }
int gw_check_reserved(sqlite3_file* f, int* out) { return real_methods(f).xCheckReservedLock(real_of(f), out); }
int gw_file_control(sqlite3_file* f, int op, void* arg) { return real_methods(f).xFileControl(real_of(f), op, arg); }
int gw_sector_size(sqlite3_file* f) { return real_methods(f).xSectorSize(real_of(f)); }
int gw_device(sqlite3_file* f) { return real_methods(f).xDeviceCharacteristics(real_of(f)); }
int gw_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return real_methods(f).xShmMap(real_of(f), region, size, extend, out);
}
int gw_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
  return real_methods(f).xShmLock(real_of(f), offset, n, flags);
}
void gw_shm_barrier(sqlite3_file* f) { real_methods(f).xShmBarrier(real_of(f)); }
int gw_shm_unmap(sqlite3_file* f, int remove) { return real_methods(f).xShmUnmap(real_of(f), remove); }
int gw_fetch(sqlite3_file* f, sqlite3_int64 at, int bytes, void** out) {
  give_way();
  return real_methods(f).xFetch(real_of(f), at, bytes, out);
}
int gw_unfetch(sqlite3_file* f, sqlite3_int64 at, void* page) {
  return real_methods(f).xUnfetch(real_of(f), at, page);
}

// The methods of each version up to the third, each table declaring the version it fills:
// a file gets the table of its system file's version (no later than these), so that SQLite
// calls only what the system file has.
constexpr int kLatestMethods = 3;
constexpr sqlite3_io_methods giving_way_methods(int version) {
  sqlite3_io_methods m{};
  m.iVersion = version;
  m.xClose = gw_close;
  m.xRead = gw_read;
  m.xWrite = gw_write;
  m.xTruncate = gw_truncate;
  m.xSync = gw_sync;
  m.xFileSize = gw_file_size;
  m.xLock = gw_lock;
  m.xUnlock = gw_unlock;
  m.xCheckReservedLock = gw_check_reserved;
  m.xFileControl = gw_file_control;
  m.xSectorSize = gw_sector_size;
  m.xDeviceCharacteristics = gw_device;
  if (version >= 2) {
    m.xShmMap = gw_shm_map;
    m.xShmLock = gw_shm_lock;
    m.xShmBarrier = gw_shm_barrier;
    m.xShmUnmap = gw_shm_unmap;
  }
  if (version >= 3) {
    m.xFetch = gw_fetch;
    m.xUnfetch = gw_unfetch;
  }
  return m;
}
constexpr sqlite3_io_methods kGivingWayMethods[kLatestMethods + 1] = {
    giving_way_methods(0), giving_way_methods(1), giving_way_methods(2), giving_way_methods(3)};

const sqlite3_io_methods* methods_for(const sqlite3_io_methods* real) {
  if (real == nullptr) return nullptr;
  const int version = real->iVersion < 0 ? 0 : (real->iVersion > kLatestMethods ? kLatestMethods : real->iVersion);
  return &kGivingWayMethods[version];
}

sqlite3_vfs* system_vfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

int gw_open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  auto* file = reinterpret_cast<GivingWayFile*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->real->pMethods = nullptr;
  const int rc = system_vfs(vfs)->xOpen(system_vfs(vfs), name, file->real, flags, out_flags);
  // Closed through these methods whenever the system's file has its own.
  file->base.pMethods = methods_for(file->real->pMethods);
  return rc;
}
int gw_delete(sqlite3_vfs* vfs, const char* name, int sync) {
  return system_vfs(vfs)->xDelete(system_vfs(vfs), name, sync);
}
int gw_access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return system_vfs(vfs)->xAccess(system_vfs(vfs), name, flags, out);
}
int gw_full_pathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return system_vfs(vfs)->xFullPathname(system_vfs(vfs), name, size, out);
}

// The system's VFS with files that give way, registered once; false where it cannot be
// (an older file layer than WAL needs).
bool giving_way_vfs_ready() {
  static const bool ready = [] {
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    if (system == nullptr || system->iVersion < 2) return false;
    static sqlite3_vfs vfs = *system;
    vfs.pNext = nullptr;
    vfs.zName = kGivingWayVfs;
    vfs.pAppData = system;
    vfs.szOsFile = static_cast<int>(sizeof(GivingWayFile)) + system->szOsFile;
    vfs.xOpen = gw_open;
    vfs.xDelete = gw_delete;
    vfs.xAccess = gw_access;
    vfs.xFullPathname = gw_full_pathname;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  }();
  return ready;
}

// A read-only connection to the save for the check, whose reads give way while its thread
// marks it so (t_giving_way).
std::unique_ptr<SQLite::Database> open_check_reader(const fs::path& file) {
  if (!giving_way_vfs_ready()) return open_save_reader(file);
  auto db = std::make_unique<SQLite::Database>(
      file.string(), SQLite::OPEN_READONLY | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX, kBusyTimeoutMs, kGivingWayVfs);
  sqlite3_extended_result_codes(db->getHandle(), 1);
  return db;
}

// The whole log folded into a file found sound after its save closed without folding it;
// the file's last connection to close also removes the log.
void fold_whole_log(const fs::path& file) {
  try {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
    db.execAndGet("PRAGMA schema_version");  // a checkpoint finds the log once the file is read
    sqlite3_wal_checkpoint_v2(db.getHandle(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  } catch (const SQLite::Exception&) {
    // Left beside the file: the next open checks and folds it.
  }
}

// One read transaction, so one snapshot: what other connections commit meanwhile is not
// seen half made, and the pages the snapshot needs stay in place until it ends. Its first
// statement is kept running until the walk ends, so that an interrupt given at any time
// after it has begun holds (SQLite forgets one given while none of a connection's
// statements runs).
Verdict Check::check_pages() {
  try {
    std::unique_ptr<SQLite::Database> db = open_check_reader(file_);
    const Attached attached(*this, db->getHandle());
    sqlite3_progress_handler(db->getHandle(), kStepsBetweenChecks, &Check::stopping, this);
    db->exec("BEGIN");
    SQLite::Statement pin(*db, "SELECT count(*) FROM sqlite_schema");
    pin.executeStep();
    if (stop_.load()) return Verdict::pending;
    wait_if_held();
    SQLite::Statement check(*db, "PRAGMA quick_check(1)");
    const bool intact = check.executeStep() && check.getColumn(0).getString() == "ok";
    if (stop_.load()) return Verdict::pending;
    if (!intact) {
      health_->mark_damaged(kMalformed);
      return Verdict::damaged;
    }
    return Verdict::sound;
  } catch (...) {
    // Stopped, busy or out of memory say nothing of the file; SQLite's verdict does.
    if (std::optional<std::string> detail = file_damage(std::current_exception())) {
      health_->mark_damaged(*detail);
      return Verdict::damaged;
    }
  }
  return stop_.load() ? Verdict::pending : Verdict::unknown;
}

// The log that commits made while a snapshot held it, folded now as they would have folded
// it; never into a damaged file.
void Check::fold_held_log() {
  for (int i = 0; i < kFoldTries && !stop_.load() && !health_->damaged(); ++i) {
    if (fold_held_wal(file_)) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, kFoldPause, [&] { return stop_.load(); });
  }
}

// The verdict is given once the check's snapshot is let go, so a commit it let through
// never finds the log held by it.
void Check::run() {
  pthread_setname_np(pthread_self(), "save check");
  GivingWay way{*this};
  const int ordinary_io = own_io_priority();
  if (ordinary_io >= 0 && !must_not_wait()) {
    set_own_io_priority(kIoprioClassIdle << kIoprioClassShift);
    way.ordinary_io = ordinary_io;
  }
  t_giving_way = &way;
  const Verdict verdict = check_pages();
  t_giving_way = nullptr;
  if (way.ordinary_io >= 0) set_own_io_priority(way.ordinary_io);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    verdict_.store(verdict);
  }
  changed_.notify_all();
  if (verdict == Verdict::sound) fold_held_log();
  wait_if_held_past_stop();
  bool fold_whole = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    fold_whole = left_unfolded_ && verdict == Verdict::sound;
  }
  changed_.notify_all();
  if (fold_whole) fold_whole_log(file_);
}

// The log a large commit of the save's own connection left held by a reader, folded from a
// connection of its own once the reader lets go: tried again every pause until folded (or
// found small), for a while after the last such commit, and never into a damaged file.
class HeldLogFold final : public Job {
 public:
  HeldLogFold(fs::path file, std::shared_ptr<SaveHealth> health)
      : file_(std::move(file)), health_(std::move(health)), until_(Clock::now() + kHeldLogTries) {}

  // Another while of tries from now; false once this one has ended.
  bool extend() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ended_ || stop_) return false;
    until_ = Clock::now() + kHeldLogTries;
    return true;
  }

  void run() {
    pthread_setname_np(pthread_self(), "save log fold");
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_ && !health_->damaged() && Clock::now() < until_) {
      changed_.wait_for(lock, kHeldLogPause, [&] { return stop_; });
      if (stop_ || health_->damaged()) break;
      lock.unlock();
      const bool folded = fold_held_wal(file_);
      lock.lock();
      if (folded) break;
    }
    ended_ = true;
    changed_.notify_all();
  }

  void halt() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
  }

 private:
  const fs::path file_;
  const std::shared_ptr<SaveHealth> health_;
  Clock::time_point until_;  // guarded by mutex_
  bool stop_ = false;        // guarded by mutex_
};

// The threads of the checks and of the folds, each joined once its work has ended: when a
// check starts, or as the process ends, when those still running are stopped and waited
// for (they end at once), before anything they use is destroyed. Never destroyed itself.
struct CheckThreads {
  std::mutex mutex;
  std::vector<std::pair<std::shared_ptr<Job>, std::thread>> running;  // guarded by mutex
};
CheckThreads& check_threads() {
  static CheckThreads* const threads = new CheckThreads;
  return *threads;
}

void join_ended(std::vector<std::pair<std::shared_ptr<Job>, std::thread>>& running) {
  std::erase_if(running, [](std::pair<std::shared_ptr<Job>, std::thread>& entry) {
    if (!entry.first->ended()) return false;
    entry.second.join();
    return true;
  });
}

void end_checks_at_exit() {
  std::vector<std::pair<std::shared_ptr<Job>, std::thread>> left;
  {
    std::lock_guard<std::mutex> lock(check_threads().mutex);
    left.swap(check_threads().running);
  }
  for (auto& [job, thread] : left) job->halt();
  for (auto& [job, thread] : left) thread.join();
}

// With `join_ended`, the threads whose work has ended are joined first (one may still be
// folding a log as it ends); a fold started from a commit joins none, so as to keep the
// commit waiting for nothing.
void start_job(std::shared_ptr<Job> job, std::function<void()> work, bool join) {
  // Registered after whatever a job uses has been made, so run before it is destroyed.
  static const int at_exit = std::atexit(end_checks_at_exit);
  (void)at_exit;
  CheckThreads& threads = check_threads();
  std::lock_guard<std::mutex> lock(threads.mutex);
  if (join) join_ended(threads.running);
  threads.running.emplace_back(std::move(job), std::thread(std::move(work)));
}

void start_check(const std::shared_ptr<Check>& check) {
  start_job(check, [check] { check->run(); }, true);
}

// A commit on a damaged save, or on one whose check is left before its verdict, becomes a
// rollback; one during the check waits for its verdict.
int refuse_commit(void* check) { return static_cast<Check*>(check)->may_commit() ? 0 : 1; }

class DamageWatch {
 public:
  DamageWatch(fs::path file, SQLite::Database& writer, std::shared_ptr<SaveHealth> health, bool check_pages)
      : writer_db_(writer), writer_(writer.getHandle()), file_(std::move(file)), health_(health),
        check_(std::make_shared<Check>(file_, std::move(health))) {
    sqlite3_commit_hook(writer_, &refuse_commit, check_.get());
    when_wal_left_held(writer_db_, [this] { fold_held_log(); });
    if (check_pages) {
      start_check(check_);
    } else {
      check_->mark_unchecked();
    }
  }

  // The check still running is left to end alone on its own connection. The save's own
  // connection folds nothing into a file not found sound as it closes: a damaged one is
  // marked refused, and the log of one left unchecked stays beside it for the next open's
  // check (or is folded by this check, should it still end sound).
  ~DamageWatch() {
    when_wal_left_held(writer_db_, {});
    {
      std::lock_guard<std::mutex> lock(fold_mutex_);
      if (fold_) fold_->halt();
    }
    const bool writable = check_->stop();
    sqlite3_commit_hook(writer_, nullptr, nullptr);
    if (!writable) sqlite3_db_config(writer_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (std::optional<std::string> detail = health_->detail()) mark_refused_save(file_, AppError::damaged(*detail).text());
  }

  DamageWatch(const DamageWatch&) = delete;
  DamageWatch& operator=(const DamageWatch&) = delete;

  Check& check() { return *check_; }

 private:
  // On the writer's thread, right after a large commit whose checkpoint a reader held back.
  void fold_held_log() {
    if (health_->damaged()) return;
    std::lock_guard<std::mutex> lock(fold_mutex_);
    if (fold_ && fold_->extend()) return;
    fold_ = std::make_shared<HeldLogFold>(file_, health_);
    start_job(fold_, [fold = fold_] { fold->run(); }, false);
  }

  SQLite::Database& writer_db_;
  sqlite3* const writer_;
  const fs::path file_;
  const std::shared_ptr<SaveHealth> health_;
  const std::shared_ptr<Check> check_;
  std::mutex fold_mutex_;
  std::shared_ptr<HeldLogFold> fold_;  // guarded by fold_mutex_
};

DamageWatch* watch_of(const OpenSave& save) { return static_cast<DamageWatch*>(save.check.get()); }

}  // namespace

std::shared_ptr<SaveHealth> new_save_health(const fs::path& file) {
  return std::make_shared<SaveHealth>([file](const std::string& text) { mark_refused_save(file, text); });
}

std::shared_ptr<void> watch_save_damage(const fs::path& file, SQLite::Database& writer,
                                        std::shared_ptr<SaveHealth> health, bool check_pages) {
  return std::make_shared<DamageWatch>(file, writer, std::move(health), check_pages);
}

bool stop_damage_check(OpenSave& save) {
  DamageWatch* watch = watch_of(save);
  return watch == nullptr || watch->check().stop();
}

void wait_for_damage_check(const OpenSave& save) {
  if (DamageWatch* watch = watch_of(save)) {
    while (!watch->check().wait(std::chrono::hours(1))) {
    }
  }
}

bool wait_for_damage_check(const OpenSave& save, std::chrono::milliseconds within) {
  DamageWatch* watch = watch_of(save);
  return watch == nullptr || watch->check().wait(within);
}

bool wait_for_every_damage_check(std::chrono::milliseconds within) {
  const Clock::time_point until = Clock::now() + within;
  CheckThreads& threads = check_threads();
  std::lock_guard<std::mutex> lock(threads.mutex);
  for (auto& [check, thread] : threads.running) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (!check->wait(left > std::chrono::milliseconds::zero() ? left : std::chrono::milliseconds::zero())) return false;
  }
  join_ended(threads.running);
  return true;
}

void hold_damage_check(bool held) {
  Hold& hold = the_hold();
  {
    std::lock_guard<std::mutex> lock(hold.mutex);
    hold.held = held;
  }
  hold.changed.notify_all();
}

void hold_stopped_damage_check(bool held) {
  Hold& hold = the_hold();
  {
    std::lock_guard<std::mutex> lock(hold.mutex);
    hold.held_past_stop = held;
  }
  hold.changed.notify_all();
}

void wait_for_held_damage_check(const OpenSave& save) {
  if (DamageWatch* watch = watch_of(save)) watch->check().wait_held();
}

void set_longest_damage_check_wait(std::chrono::milliseconds longest) { g_longest_wait_ms.store(longest.count()); }

}  // namespace hm::app
