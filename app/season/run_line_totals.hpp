// The kept line totals over one run of the day runner: the triggers that keep them line by
// line are set aside for the run, and the lines of the games it played are added in one
// grouped pass per table before the commit, which costs far less than a trigger per line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

// Inside the run's transaction, so a run that throws rolls the triggers' drop back with
// everything else. Nothing is set aside when the save has none of the triggers.
class RunLineTotals {
 public:
  RunLineTotals(SQLite::Database& db, std::int64_t year);
  // Adds the lines of every game of the run (the year's games unplayed at its start and the
  // games it added) and puts the triggers back as the schema made them.
  void add_run();

 private:
  SQLite::Database& db_;
  std::int64_t first_new_game_ = 0;  // games from this id on were added during the run
  std::vector<std::string> triggers_;  // the CREATE statements of the dropped triggers
};

}  // namespace hm::app
