#include "app/rushmore/close_careers.hpp"

#include <sqlite3.h>

#include <filesystem>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/db/write_watch.hpp"
#include "app/rushmore/kept_rushmore.hpp"

namespace hm::app {

namespace {

constexpr int kStepsBetweenChecks = 1000;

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
    reader_->execAndGet("SELECT year FROM game");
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

int CloseCareers::stopping(void* self) { return static_cast<CloseCareers*>(self)->stop_.load() ? 1 : 0; }

}  // namespace hm::app
