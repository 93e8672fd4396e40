#include "app/saves/save_damage.hpp"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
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

constexpr int kStepsBetweenChecks = 1000;
constexpr const char* kMalformed = "database disk image is malformed";
// A log the save's own connection is writing into is folded once that write is done.
constexpr int kFoldTries = 50;
constexpr std::chrono::milliseconds kFoldPause{20};

constexpr int kBusyTimeoutMs = 5000;
constexpr const char* kGivingWayVfs = "hm-gives-way";
constexpr std::chrono::milliseconds kGiveWayPause{2};

// Set on the check's thread while it checks: its reads give way to the screens' until it
// is told to stop.
thread_local const std::atomic<bool>* t_giving_way_until = nullptr;

void give_way() {
  const std::atomic<bool>* stop = t_giving_way_until;
  if (stop == nullptr) return;
  while (reads_running() > 0 && !stop->load()) std::this_thread::sleep_for(kGiveWayPause);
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

const sqlite3_io_methods kGivingWayMethods = {
    3,         gw_close,     gw_read,   gw_write,    gw_truncate,  gw_sync,
    gw_file_size, gw_lock,   gw_unlock, gw_check_reserved, gw_file_control, gw_sector_size,
    gw_device, gw_shm_map,   gw_shm_lock, gw_shm_barrier, gw_shm_unmap, gw_fetch,
    gw_unfetch,
};

sqlite3_vfs* system_vfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

int gw_open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  auto* file = reinterpret_cast<GivingWayFile*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->real->pMethods = nullptr;
  const int rc = system_vfs(vfs)->xOpen(system_vfs(vfs), name, file->real, flags, out_flags);
  // Closed through these methods whenever the system's file has its own.
  file->base.pMethods = file->real->pMethods != nullptr ? &kGivingWayMethods : nullptr;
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
// marks it so (t_giving_way_until).
std::unique_ptr<SQLite::Database> open_check_reader(const fs::path& file) {
  if (!giving_way_vfs_ready()) return open_save_reader(file);
  auto db = std::make_unique<SQLite::Database>(
      file.string(), SQLite::OPEN_READONLY | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX, kBusyTimeoutMs, kGivingWayVfs);
  sqlite3_extended_result_codes(db->getHandle(), 1);
  return db;
}

std::mutex g_hold_mutex;
std::condition_variable g_hold_changed;
bool g_hold = false;  // guarded by g_hold_mutex

// A commit on a damaged save becomes a rollback.
int refuse_commit(void* health) { return static_cast<const SaveHealth*>(health)->damaged() ? 1 : 0; }

// Linux's I/O priority classes (linux/ioprio.h), set per thread.
constexpr int kIoprioWhoProcess = 1;
constexpr int kIoprioClassShift = 13;
constexpr int kIoprioClassBestEffort = 2;
constexpr int kIoprioClassIdle = 3;
constexpr int kIoprioOrdinaryLevel = 4;

void set_io_class(pid_t thread, int io_class, int level) {
  syscall(SYS_ioprio_set, kIoprioWhoProcess, thread, (io_class << kIoprioClassShift) | level);
}

// The calling thread runs only on time no other thread wants (SCHED_IDLE), or, where that
// is refused, at the lowest priority; and reads the disk only while no one else does.
void take_spare_time_only() {
  sched_param none{};
  if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0) setpriority(PRIO_PROCESS, gettid(), 19);
  set_io_class(gettid(), kIoprioClassIdle, 0);
}

// Back to the ordinary share, so that a check told to stop on a busy machine ends at once;
// where that is refused, it ends on spare time.
void give_ordinary_time(pthread_t thread, pid_t id) {
  sched_param none{};
  pthread_setschedparam(thread, SCHED_OTHER, &none);
  if (id != 0) set_io_class(id, kIoprioClassBestEffort, kIoprioOrdinaryLevel);
}

class DamageWatch {
 public:
  DamageWatch(fs::path file, SQLite::Database& writer, std::shared_ptr<SaveHealth> health, bool check_pages)
      : file_(std::move(file)), writer_(writer.getHandle()), health_(std::move(health)) {
    sqlite3_commit_hook(writer_, &refuse_commit, health_.get());
    if (check_pages) {
      thread_ = std::thread([this] { run(); });
    } else {
      done_ = true;
    }
  }

  ~DamageWatch() {
    stop();
    sqlite3_commit_hook(writer_, nullptr, nullptr);
    if (std::optional<std::string> detail = health_->detail()) {
      sqlite3_db_config(writer_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      mark_refused_save(file_, AppError::damaged(*detail).text());
    }
  }

  DamageWatch(const DamageWatch&) = delete;
  DamageWatch& operator=(const DamageWatch&) = delete;

  // The walk of the pages is one step of SQLite's, which no progress handler breaks into;
  // an interrupt does. One given while no statement runs is lost, so it is given again
  // until the check has ended.
  void stop() {
    stop_.store(true);
    if (thread_.joinable()) give_ordinary_time(thread_.native_handle(), thread_id_.load());
    {
      std::lock_guard<std::mutex> lock(g_hold_mutex);
      interrupted_.store(true);
    }
    g_hold_changed.notify_all();
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.notify_all();  // a fold waiting between its tries
      while (!done_) {
        if (reader_ != nullptr) sqlite3_interrupt(reader_);
        changed_.wait_for(lock, std::chrono::milliseconds(1));
      }
    }
    if (thread_.joinable()) thread_.join();
  }

  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return done_; });
  }

  void wait_held() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return held_ || done_; });
  }

 private:
  static int stopping(void* self) { return static_cast<DamageWatch*>(self)->stop_.load() ? 1 : 0; }

  // The connection stop() interrupts, from when it exists until it closes.
  class Attached {
   public:
    Attached(DamageWatch& watch, sqlite3* reader) : watch_(watch) {
      std::lock_guard<std::mutex> lock(watch_.mutex_);
      watch_.reader_ = reader;
    }
    ~Attached() {
      std::lock_guard<std::mutex> lock(watch_.mutex_);
      watch_.reader_ = nullptr;
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

   private:
    DamageWatch& watch_;
  };

  void wait_if_held() {
    std::unique_lock<std::mutex> hold(g_hold_mutex);
    if (!g_hold) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_ = true;
    }
    changed_.notify_all();
    g_hold_changed.wait(hold, [&] { return !g_hold || interrupted_.load(); });
  }

  // One read transaction, so one snapshot: what other connections commit meanwhile is not
  // seen half made, and the pages the snapshot needs stay in place until it ends. True when
  // every page was read and found sound.
  bool check_pages() {
    try {
      std::unique_ptr<SQLite::Database> db = open_check_reader(file_);
      const Attached attached(*this, db->getHandle());
      if (stop_.load()) return false;
      sqlite3_progress_handler(db->getHandle(), kStepsBetweenChecks, &DamageWatch::stopping, this);
      db->exec("BEGIN");
      db->execAndGet("SELECT count(*) FROM sqlite_schema");
      wait_if_held();
      SQLite::Statement check(*db, "PRAGMA quick_check(1)");
      const bool intact = check.executeStep() && check.getColumn(0).getString() == "ok";
      if (stop_.load()) return false;
      if (!intact) health_->mark_damaged(kMalformed);
      return intact;
    } catch (...) {
      // Stopped, busy or out of memory say nothing of the file; SQLite's verdict does.
      if (std::optional<std::string> detail = file_damage(std::current_exception())) health_->mark_damaged(*detail);
    }
    return false;
  }

  // The log that commits made while the snapshot held it, folded now as they would have
  // folded it; never into a damaged file.
  void fold_held_log() {
    for (int i = 0; i < kFoldTries && !stop_.load() && !health_->damaged(); ++i) {
      if (fold_held_wal(file_)) return;
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait_for(lock, kFoldPause, [&] { return stop_.load(); });
    }
  }

  void run() {
    pthread_setname_np(pthread_self(), "save check");
    thread_id_.store(gettid());
    take_spare_time_only();
    if (stop_.load()) give_ordinary_time(pthread_self(), gettid());  // stop() may have come first
    t_giving_way_until = &stop_;
    const bool intact = check_pages();
    t_giving_way_until = nullptr;
    if (intact) fold_held_log();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
  }

  const fs::path file_;
  sqlite3* const writer_;
  const std::shared_ptr<SaveHealth> health_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> interrupted_{false};  // set under g_hold_mutex
  std::atomic<pid_t> thread_id_{0};       // the check thread's, once it runs
  std::mutex mutex_;
  std::condition_variable changed_;
  sqlite3* reader_ = nullptr;  // guarded by mutex_
  bool held_ = false;          // guarded by mutex_
  bool done_ = false;          // guarded by mutex_
  std::thread thread_;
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

void stop_damage_check(OpenSave& save) {
  if (DamageWatch* watch = watch_of(save)) watch->stop();
}

void wait_for_damage_check(const OpenSave& save) {
  if (DamageWatch* watch = watch_of(save)) watch->wait();
}

void hold_damage_check(bool held) {
  {
    std::lock_guard<std::mutex> lock(g_hold_mutex);
    g_hold = held;
  }
  g_hold_changed.notify_all();
}

void wait_for_held_damage_check(const OpenSave& save) {
  if (DamageWatch* watch = watch_of(save)) watch->wait_held();
}

}  // namespace hm::app
