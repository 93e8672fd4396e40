// The Rushmore careers a season close scores beside its own year's stored seasons
// (load_finished_careers), taken before the close's transaction begins, or read early in
// the background while the postseason is played.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/db/write_watch.hpp"
#include "app/rushmore/rushmore_careers.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

class KeptRushmore;

// The careers kept for the save while its history stamp still vouches for them; else, for
// a save in a file with a core to spare, the careers read on a connection of their own
// from the save as it stands now, beside the close's first steps (which store only the
// closing year's rows and change no player), with the players read for them. Made on the
// save's writer, idle, just before the close.
class CloseCareers {
 public:
  explicit CloseCareers(SQLite::Database& writer);
  ~CloseCareers();  // stops a reading still running and waits for it
  CloseCareers(const CloseCareers&) = delete;
  CloseCareers& operator=(const CloseCareers&) = delete;

  struct Taken {
    const KeptRushmore* careers = nullptr;
    // The players as read beside the careers, when they were read here; else none.
    const std::vector<ListedPlayer>* players = nullptr;
  };
  // What was taken, waiting for its reading; no careers when there are none or it failed.
  Taken get();
  // Waiting for the reading: the careers of the seasons before `year` made ready for its
  // close, when they were read here for that year; else none.
  EarlierCareers* earlier(std::int64_t year);
  // Waits for the reading, which then holds no snapshot.
  void finish();

 private:
  static int stopping(void* self);

  std::shared_ptr<const KeptRushmore> careers_;
  std::vector<ListedPlayer> players_;
  bool players_read_ = false;
  std::int64_t year_ = 0;  // the game's year at the snapshot
  std::optional<EarlierCareers> earlier_;
  std::unique_ptr<SQLite::Database> reader_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// On the running save's writer, idle, as its postseason begins: starts taking the careers
// for the season's close now, in the background, so that the close need not wait for
// them. Nothing for any other connection, or while no history stamp vouches for the save.
void take_close_careers_early(SQLite::Database& writer);

// On the writer: waits until the careers taken early, if any, are read, so that the reading
// no longer holds the log.
void finish_close_careers_reading(SQLite::Database& writer);

// For the close, on the writer, idle, just before it: the careers taken early while the
// writer's history stamp still equals the one they were taken at (nothing that moves the
// history or the players' standing written since), else taken now.
std::unique_ptr<CloseCareers> take_close_careers(SQLite::Database& writer);

}  // namespace hm::app
