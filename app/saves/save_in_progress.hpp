// A new save's database while it is being built: it is built in memory, written once to a
// file under a working name beside its final place ("<id>.sqlite-new", which the save list
// never shows) and takes the save's name only once it is complete, so a failed creation
// leaves no half-made save behind and does not block the name.
#pragma once

#include <filesystem>
#include <memory>

namespace SQLite {
class Database;
}

namespace hm::app {

class SaveInProgress {
 public:
  // Removes what an earlier, interrupted attempt left under the working name, then creates
  // the empty working file and the save in memory with the whole schema (open_memory_save),
  // where it is built.
  explicit SaveInProgress(std::filesystem::path final_path);
  // Unless finished: closes the connection and removes the working file and its side files.
  ~SaveInProgress();
  SaveInProgress(const SaveInProgress&) = delete;
  SaveInProgress& operator=(const SaveInProgress&) = delete;

  SQLite::Database& db() { return *conn_; }

  // Writes the save from memory into the working file (write_new_save_file), flushes and
  // closes it and gives it its final name. False when something took that name meanwhile
  // (the working files are then removed); a failed write is a database error and other
  // failures are File errors, after which the working files are removed too.
  bool finish();

  static std::filesystem::path working_path(const std::filesystem::path& final_path);

 private:
  std::filesystem::path final_path_;
  std::filesystem::path working_path_;
  std::unique_ptr<SQLite::Database> conn_;  // the save in memory
  std::unique_ptr<SQLite::Database> file_;  // the working file, empty until finish
  bool finished_ = false;
};

// Removes what no save and no creation owns: the working files of creations that were
// cut off (no creation of this run is making them), the working files of damage marks
// (app/saves/refused_saves.hpp) that no mark being written uses, also beside a save that is
// still there, and "-wal", "-shm" or damage-mark files whose save file is gone. Failures are
// ignored; the next sweep tries again.
void sweep_abandoned_save_files(const std::filesystem::path& folder) noexcept;

}  // namespace hm::app
