// The kept line totals over one run of the day runner: the connection's triggers are
// switched off for the run, and the lines of the games it played, tallied in memory as
// they were stored, are added in one upsert per row before the commit, which costs far
// less than a trigger per line. Nothing in the schema changes.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

class LineTotalsTally;

// Inside the run's transaction; a run that throws rolls its lines back, and the triggers
// are switched on again when this goes away. Nothing changes for a save that lacks any of
// the triggers: its lines are kept line by line.
class RunLineTotals {
 public:
  explicit RunLineTotals(SQLite::Database& db);
  ~RunLineTotals();
  RunLineTotals(const RunLineTotals&) = delete;
  RunLineTotals& operator=(const RunLineTotals&) = delete;
  // Switches the triggers back on and adds the lines of the games the run stored, as
  // tallied while it stored them, into the year's rows. A save that kept its triggers on
  // has them counted already, and the tally is left out.
  void add_run(const LineTotalsTally& tally, std::int64_t year);

 private:
  void set_triggers(bool on);

  SQLite::Database& db_;
  bool paused_ = false;
};

}  // namespace hm::app
