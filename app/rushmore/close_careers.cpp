#include "app/rushmore/close_careers.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <mutex>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/db/write_watch.hpp"
#include "app/lib/session.hpp"
#include "app/rushmore/kept_rushmore.hpp"

namespace hm::app {

namespace {

constexpr int kStepsBetweenChecks = 1000;

// The careers taken early for the running save's close, with the writer's stamp then.
struct EarlyCareers {
  std::mutex mutex;
  std::unique_ptr<CloseCareers> careers;
  WriteStamp stamp;
};

// The running save's slot when `writer` is its writer, running a command of its own.
EarlyCareers* early_slot(SQLite::Database& writer) {
  const RunningSave* running = running_save();
  if (running == nullptr || running->shared || running->writer != &writer) return nullptr;
  return &running->slots->get<EarlyCareers>();
}

}  // namespace

CloseCareers::CloseCareers(SQLite::Database& writer) : careers_(current_kept_rushmore(writer)) {
  if (careers_ || std::thread::hardware_concurrency() < 2) return;
  const char* file = sqlite3_db_filename(writer.getHandle(), "main");
  if (file == nullptr || *file == '\0') return;  // in memory: no other connection sees it
  try {
    // A reader beside a writer without the log would hold up its writes.
    if (writer.execAndGet("PRAGMA journal_mode").getString() != "wal") return;
    reader_ = open_save_reader(std::filesystem::path(file));
    // The snapshot starts here, while the writer is idle.
    reader_->exec("BEGIN");
    year_ = reader_->execAndGet("SELECT year FROM game").getInt64();
    sqlite3_progress_handler(reader_->getHandle(), kStepsBetweenChecks, &CloseCareers::stopping, this);
    thread_ = std::thread([this] {
      try {
        players_ = load_listed_players(*reader_);
        careers_ = std::make_shared<KeptRushmore>(WriteStamp{}, load_rushmore_careers(*reader_, players_),
                                                  latest_season_year(*reader_));
        players_read_ = true;
      } catch (...) {
        careers_ = nullptr;  // stopped, or failed: the close reads the careers whole
      }
      try {
        if (careers_) earlier_ = load_earlier_careers(*reader_, year_, *careers_, players_);
      } catch (...) {
        earlier_.reset();  // stopped, or failed: the close makes them from the careers
      }
      // Read: the snapshot is let go at once, so that it holds back no checkpoint while
      // the careers wait for the close.
      reader_.reset();
    });
  } catch (...) {
    reader_.reset();  // no connection or thread: the close reads the careers whole
  }
}

CloseCareers::~CloseCareers() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

CloseCareers::Taken CloseCareers::get() {
  if (thread_.joinable()) thread_.join();
  reader_.reset();
  return {careers_.get(), careers_ && players_read_ ? &players_ : nullptr};
}

void CloseCareers::finish() {
  if (thread_.joinable()) thread_.join();
}

EarlierCareers* CloseCareers::earlier(std::int64_t year) {
  if (thread_.joinable()) thread_.join();
  return earlier_ && earlier_->year == year ? &*earlier_ : nullptr;
}

void take_close_careers_early(SQLite::Database& writer) {
  EarlyCareers* slot = early_slot(writer);
  if (slot == nullptr) return;
  std::lock_guard<std::mutex> lock(slot->mutex);
  slot->careers.reset();
  const std::optional<WriteStamp> stamp = history_stamp(writer);
  if (!stamp) return;
  slot->careers = std::make_unique<CloseCareers>(writer);
  slot->stamp = *stamp;
}

void finish_close_careers_reading(SQLite::Database& writer) {
  EarlyCareers* slot = early_slot(writer);
  if (slot == nullptr) return;
  std::lock_guard<std::mutex> lock(slot->mutex);
  if (slot->careers) slot->careers->finish();
}

std::unique_ptr<CloseCareers> take_close_careers(SQLite::Database& writer) {
  if (EarlyCareers* slot = early_slot(writer)) {
    std::unique_ptr<CloseCareers> early;
    WriteStamp taken_at;
    {
      std::lock_guard<std::mutex> lock(slot->mutex);
      early = std::move(slot->careers);
      taken_at = slot->stamp;
    }
    if (early && history_stamp(writer) == taken_at) return early;
    early.reset();  // stale: stopped before the careers are taken again
  }
  return std::make_unique<CloseCareers>(writer);
}

int CloseCareers::stopping(void* self) { return static_cast<CloseCareers*>(self)->stop_.load() ? 1 : 0; }

}  // namespace hm::app
