#include "app/lib/dispatcher.hpp"

#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <vector>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/json.hpp>
#include <thread>

#include "app/lib/args.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/frame_reports.hpp"
#include "app/lib/reply_json.hpp"
#include "app/lib/save_health.hpp"
#include "app/lib/session.hpp"
#include "engine/panic.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// A command that runs this long has allocated and freed a lot on its worker.
constexpr std::chrono::milliseconds kTrimAfter{50};
// How long no command may run before the free pages are given back; in a run of
// commands without a pause they go back at most this often.
constexpr std::chrono::milliseconds kQuietBeforeTrim{250};
constexpr std::chrono::seconds kTrimAtLeastEvery{5};

// Each worker thread gets a malloc arena of its own, and an arena keeps the pages a big
// step freed: over many seasons the process would hold the peak of every worker at
// once. After a long command the free pages go back to the system, once no command
// has run for a moment or a few seconds after the last time: a trim holds the arenas
// while it walks them and the pages it gives back fault in again, so trimming after
// every long command slowed the next one.
class IdleTrim;

// The dispatchers' trims, for work on threads of their own that asks for one.
struct IdleTrims {
  std::mutex mutex;
  std::vector<IdleTrim*> running;
};

IdleTrims& idle_trims() {
  static IdleTrims trims;
  return trims;
}

std::atomic<std::uint64_t> trims_done{0};

class IdleTrim {
 public:
  IdleTrim() : last_trim_(std::chrono::steady_clock::now()), thread_([this] { run(); }) {
    std::lock_guard lock(idle_trims().mutex);
    idle_trims().running.push_back(this);
  }
  ~IdleTrim() {
    {
      std::lock_guard lock(idle_trims().mutex);
      std::erase(idle_trims().running, this);
    }
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  IdleTrim(const IdleTrim&) = delete;
  IdleTrim& operator=(const IdleTrim&) = delete;

  void started() {
    std::lock_guard lock(mutex_);
    ++running_;
  }

  void finished(bool long_command) {
    {
      std::lock_guard lock(mutex_);
      --running_;
      pending_ = pending_ || long_command;
      quiet_since_ = std::chrono::steady_clock::now();
    }
    wake_.notify_one();
  }

  // As after a long command that has just finished.
  void asked() {
    {
      std::lock_guard lock(mutex_);
      pending_ = true;
      quiet_since_ = std::chrono::steady_clock::now();
    }
    wake_.notify_one();
  }

 private:
  void run() {
    pthread_setname_np(pthread_self(), "trim");
    std::unique_lock lock(mutex_);
    while (!stop_) {
      if (!pending_) {
        wake_.wait(lock);
        continue;
      }
      const auto now = std::chrono::steady_clock::now();
      const auto quiet = quiet_since_ + kQuietBeforeTrim;
      const auto overdue = last_trim_ + kTrimAtLeastEvery;
      if (now < overdue && (running_ > 0 || now < quiet)) {
        wake_.wait_until(lock, running_ > 0 ? overdue : std::min(quiet, overdue));
        continue;
      }
      pending_ = false;
      lock.unlock();
      malloc_trim(0);
      ++trims_done;
      lock.lock();
      last_trim_ = std::chrono::steady_clock::now();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  int running_ = 0;
  bool pending_ = false;
  bool stop_ = false;
  std::chrono::steady_clock::time_point quiet_since_;
  std::chrono::steady_clock::time_point last_trim_;
  std::thread thread_;
};

unsigned pool_size(unsigned requested) {
  if (requested > 0) return requested;
  unsigned hw = std::thread::hardware_concurrency();
  return hw < 4 ? 4 : hw;
}

}  // namespace

struct Dispatcher::Impl {
  const CommandTable& table;
  Session& session;
  Platform& platform;
  IdleTrim trim;
  boost::asio::thread_pool pool;

  Impl(const CommandTable& t, Session& s, Platform& p, unsigned threads)
      : table(t), session(s), platform(p), pool(threads) {}
};

namespace {

std::string error_text(const std::string& text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

// Once the save the command worked on is known damaged (by this command, see
// as_app_error, or meanwhile by its check), every failure on it is answered as the damage:
// a write refused at its commit included.
AppError answer_on_damage(const AppError& error) {
  const std::shared_ptr<SaveHealth> health = take_entered_health();
  if (!health) return error;
  if (std::optional<std::string> detail = health->detail()) return AppError::damaged(*detail);
  return error;
}

}  // namespace

void trim_when_idle() {
  std::lock_guard lock(idle_trims().mutex);
  for (IdleTrim* trim : idle_trims().running) trim->asked();
}

std::uint64_t idle_trims_done() { return trims_done.load(); }

std::string not_found_reply(const std::string& name) {
  return error_text("Command " + name + " not found");
}

void run_command(const CommandSpec& spec, CommandRequest& request, Session& session,
                 Platform& platform) {
  const json::value* args = request.args ? &*request.args : nullptr;
  ArgReader reader(spec.name, args);
  const ReadCallScope access(spec.access == CommandAccess::Read);
  CommandCall call{reader, platform, session};
  std::string body;
  bool ok = false;
  take_entered_health();
  try {
    if (spec.write) {
      body = spec.write(call);
    } else {
      json::value result = spec.run(call);
      body = write_reply(result);
    }
    ok = true;
  } catch (const ArgError& e) {
    body = error_text(e.what());
  } catch (const engine::InternalError& e) {
    body = error_text(answer_internal_error(e.what(), e.file(), e.line(), e.frames(), e.depth()));
  } catch (...) {
    if (auto err = as_app_error(std::current_exception())) {
      body = write_reply(error_reply(answer_on_damage(*err)));
    } else {
      std::string what = "panic";
      try {
        throw;
      } catch (const std::exception& e) {
        what = e.what();
      } catch (...) {
      }
      body = error_text(answer_internal_error(what, "unknown", 0));
    }
  }
  take_entered_health();
  request.reply(ok, std::move(body));
}

// Each worker thread would otherwise get a malloc arena of its own, and memory freed in
// one is not reused by the others: the process grew season after season.
// The thresholds are fixed as well. Left to move, they rise to the largest block freed
// (up to 32 MB for mapping, 64 MB for trimming): a worker arena then keeps that much free
// at its top, which malloc_trim leaves alone outside the main arena, and the resident size
// swung by 20 MB from one season to the next. Fixed, a big block is mapped on its own and
// unmapped when freed, and an arena's top is trimmed as it is freed.
constexpr int kMmapThresholdBytes = 256 * 1024;
constexpr int kTrimThresholdBytes = 1024 * 1024;

static int limit_malloc_arenas() {
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
  mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
  return 0;
}

Dispatcher::Dispatcher(const CommandTable& table, Session& session, Platform& platform,
                       unsigned threads)
    : impl_((limit_malloc_arenas(), std::make_unique<Impl>(table, session, platform, pool_size(threads)))) {}

Dispatcher::~Dispatcher() { join(); }

void Dispatcher::join() { impl_->pool.join(); }

bool Dispatcher::dispatch(CommandRequest& request) {
  const CommandSpec* spec = impl_->table.find(request.name);
  if (spec == nullptr) return false;
  if (spec->thread == CommandThread::Main) {
    run_command(*spec, request, impl_->session, impl_->platform);
    return true;
  }
  impl_->trim.started();
  boost::asio::post(impl_->pool, [spec, req = std::move(request), impl = impl_.get()]() mutable {
    pthread_setname_np(pthread_self(), "worker");
    const auto start = std::chrono::steady_clock::now();
    run_command(*spec, req, impl->session, impl->platform);
    impl->trim.finished(std::chrono::steady_clock::now() - start >= kTrimAfter);
  });
  return true;
}

}  // namespace hm::app
