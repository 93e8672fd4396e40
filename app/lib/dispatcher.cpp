#include "app/lib/dispatcher.hpp"

#include <malloc.h>
#include <pthread.h>

#include <chrono>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/json.hpp>
#include <thread>

#include "app/lib/args.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/frame_reports.hpp"
#include "app/lib/reply_json.hpp"
#include "app/lib/session.hpp"
#include "engine/panic.hpp"

namespace hm::app {

namespace json = boost::json;

struct Dispatcher::Impl {
  const CommandTable& table;
  Session& session;
  Platform& platform;
  boost::asio::thread_pool pool;

  Impl(const CommandTable& t, Session& s, Platform& p, unsigned threads)
      : table(t), session(s), platform(p), pool(threads) {}
};

namespace {

// A command that runs this long has allocated and freed a lot on its worker.
constexpr std::chrono::milliseconds kTrimAfter{50};

unsigned pool_size(unsigned requested) {
  if (requested > 0) return requested;
  unsigned hw = std::thread::hardware_concurrency();
  return hw < 4 ? 4 : hw;
}

std::string error_text(const std::string& text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

}  // namespace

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
  try {
    json::value result = spec.run(call);
    body = write_reply(result);
    ok = true;
  } catch (const ArgError& e) {
    body = error_text(e.what());
  } catch (const engine::InternalError& e) {
    body = error_text(answer_internal_error(e.what(), e.file(), e.line(), e.frames(), e.depth()));
  } catch (...) {
    if (auto err = as_app_error(std::current_exception())) {
      body = write_reply(error_reply(*err));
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
  boost::asio::post(impl_->pool, [spec, req = std::move(request), impl = impl_.get()]() mutable {
    pthread_setname_np(pthread_self(), "worker");
    const auto start = std::chrono::steady_clock::now();
    run_command(*spec, req, impl->session, impl->platform);
    // Each worker thread gets a malloc arena of its own, and an arena keeps the pages a big
    // step freed: over many seasons the process would hold the peak of every worker at
    // once. After the reply has gone, a long command's free pages go back to the system.
    if (std::chrono::steady_clock::now() - start >= kTrimAfter) malloc_trim(0);
  });
  return true;
}

}  // namespace hm::app
