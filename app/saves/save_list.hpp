// The saves in the saves folder, read through read-only connections of their own: no
// migration, no backfill, no write, and no session lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

#include "engine/phase.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct SaveFileEntry {
  std::string id;  // the file stem
  std::filesystem::path path;
};

// Every "<stem>.sqlite" entry of the folder in listing order (the extension compared byte
// for byte, the stem valid UTF-8; side files and hidden files, whose name starts with a
// dot, are skipped).
// A folder without metadata gives an empty list; one that cannot be listed, or an entry
// that cannot be read, is a File error.
std::vector<SaveFileEntry> list_save_files(const std::filesystem::path& folder);

// Whether the table has the column. The table name is the program's own constant.
bool column_exists(SQLite::Database& db, std::string_view table, std::string_view column);

// One row of the save list. A file that cannot be read as a save is still listed, by its
// id and file name, with the reason in `damaged`, so that it can be deleted.
struct SaveRow {
  std::string id;
  std::string name;  // the game row's name; the file name of a damaged entry
  std::optional<std::int64_t> year;
  std::optional<engine::Phase> phase;
  std::optional<std::string> school, nickname, conference, universe;
  std::int64_t last_played = 0;  // the main file's modification time, whole Unix seconds
  std::optional<std::string> damaged;
};

// The save's row; throws the error that keeps the file from being read.
SaveRow read_save_row(const SaveFileEntry& entry);

// Every save file of the folder, the most recently modified first (ties in listing order).
// Sweeps the folder's abandoned files first; a file open_save refused, or found damaged
// while open, is listed as damaged with that reason.
std::vector<SaveRow> list_saves_in(const std::filesystem::path& folder);

// Keys id, name, year, phase, school, nickname, conference, universe, last_played; a
// damaged entry adds `damaged`.
boost::json::object serialize_save_row(const SaveRow& row);

}  // namespace hm::app
