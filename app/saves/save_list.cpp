/*
 * Builds the rows of the save list from the files in a folder and turns a row into JSON.
 * list_saves_in drives it: it sweeps leftovers, collects entries by file name, then reads each
 * save through a read-only connection of its own. A save that cannot be read becomes a damaged row
 * carrying the error's text, so a failure in one file stays with that file, while a folder that
 * cannot be walked fails the whole call. Nothing is cached here; each call reads the folder again.
 */
#include "app/saves/save_list.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "app/saves/refused_saves.hpp"
#include "app/saves/save_files.hpp"
#include "app/saves/save_in_progress.hpp"
#include "app/services/files.hpp"

namespace hm::app {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

// Cuts at the last dot, so "my.save.sqlite" gives "my.save", while "a.sqlite-wal" and
// "a.sqlite-new" have another extension and are passed over.
std::optional<std::string> save_stem(const std::string& file_name) {
  const std::size_t dot = file_name.rfind('.');
  // A stem with a leading dot is a hidden file, never a save id.
  if (dot == std::string::npos || file_name.front() == '.') return std::nullopt;
  if (std::string_view(file_name).substr(dot + 1) != kSaveExtension) return std::nullopt;
  std::string stem = file_name.substr(0, dot);
  if (!is_valid_utf8(stem)) return std::nullopt;
  return stem;
}

std::int64_t modified_seconds(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    throw AppError::file(std::error_code(errno, std::generic_category()).message());
  }
  // A time before 1970 is negative and becomes 0.
  return st.st_mtim.tv_sec < 0 ? 0 : static_cast<std::int64_t>(st.st_mtim.tv_sec);
}

std::string failure_text(std::exception_ptr failure) {
  if (auto err = as_app_error(failure)) return err->text();
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unreadable";
}

// The save's own name cannot be relied on here, so the file name with its extension stands in; a
// time that cannot be read leaves last_played at its default.
SaveRow damaged_row(const SaveFileEntry& entry, std::string reason) {
  SaveRow damaged;
  damaged.id = entry.id;
  damaged.name = entry.path.filename().string();
  damaged.damaged = std::move(reason);
  try {
    damaged.last_played = modified_seconds(entry.path);
  } catch (const AppError&) {
  }
  return damaged;
}

}  // namespace

std::vector<SaveFileEntry> list_save_files(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status folder_status = fs::status(folder, ec);
  if (ec || !fs::exists(folder_status)) return {};
  fs::directory_iterator it(folder, ec);
  if (ec) throw AppError::file(ec.message());
  std::vector<SaveFileEntry> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // Only the name is looked at, so a folder or FIFO called "x.sqlite" gets an entry too and is
    // left to read_save_row to refuse.
    if (auto stem = save_stem(it->path().filename().string())) {
      entries.push_back({std::move(*stem), it->path()});
    }
  }
  // A failed increment makes the iterator equal to the end, so the loop stops as if done; without
  // this check a partial list would pass for the whole.
  if (ec) throw AppError::file(ec.message());
  return entries;
}

bool column_exists(SQLite::Database& db, std::string_view table, std::string_view column) {
  // The table name is pasted into the SQL, so callers must pass a fixed name without quotes; a
  // table that does not exist yields no rows and so false.
  SQLite::Statement query(db, "SELECT 1 FROM pragma_table_info('" + std::string(table) + "') WHERE name = ?1");
  query.bind(1, std::string(column));
  return query.executeStep();
}

SaveRow read_save_row(const SaveFileEntry& entry) {
  SaveRow row;
  row.id = entry.id;
  row.last_played = modified_seconds(entry.path);
  refuse_special_file(entry.path);
  auto db = open_save_read_only(entry.path);
  const bool has_universe = column_exists(*db, "game", "universe");
  // Naming a column the table lacks would fail the whole statement, so NULL takes its place and
  // index 6 exists either way. The left joins keep the game's row when it has no matching program
  // or conference; those fields are then NULL.
  SQLite::Statement query(*db, std::string("SELECT g.name, g.year, g.phase, p.school, p.nickname, c.name, ") +
                                   (has_universe ? "g.universe" : "NULL") +
                                   "\nFROM game g\nLEFT JOIN programs p ON p.id = g.user_program_id\n"
                                   "LEFT JOIN conferences c ON c.id = p.conference_id\nWHERE g.id = 1");
  if (!query.executeStep()) throw AppError::database(kNoRowsText);
  row.name = column_text(query, 0);
  row.year = column_i64(query, 1);
  const std::string phase = column_text(query, 2);
  row.school = column_optional_text(query, 3);
  row.nickname = column_optional_text(query, 4);
  row.conference = column_optional_text(query, 5);
  row.universe = column_optional_text(query, 6);
  const auto parsed = engine::parse_phase(phase);
  if (!parsed) throw AppError::damaged(engine::unknown_phase_text(phase));
  row.phase = *parsed;
  return row;
}

std::vector<SaveRow> list_saves_in(const fs::path& folder) {
  sweep_abandoned_save_files(folder);
  std::vector<SaveRow> rows;
  for (const SaveFileEntry& entry : list_save_files(folder)) {
    // A file that failed to open as damaged is shown so without reading it again.
    if (std::optional<std::string> refused = refused_save_reason(entry.path)) {
      rows.push_back(damaged_row(entry, std::move(*refused)));
      // Skips the fold below as well, so a refused file is not opened for writing here.
      continue;
    }
    try {
      // The connection is closed when read_save_row returns or throws, so it no longer holds the
      // save open when fold_empty_log runs.
      rows.push_back(read_save_row(entry));
    } catch (...) {
      // One unreadable file must not hide the others, and must stay deletable.
      rows.push_back(damaged_row(entry, failure_text(std::current_exception())));
    }
    // The read-only look leaves the side files of a save in WAL mode behind it.
    fold_empty_log(entry.path);
  }
  // Newest first; equal times keep the order the folder gave, so 50, 90, 50 becomes 90 and then
  // the two 50s as they were met.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SaveRow& a, const SaveRow& b) { return a.last_played > b.last_played; });
  return rows;
}

json::object serialize_save_row(const SaveRow& row) {
  json::object out;
  out["id"] = row.id;
  out["name"] = row.name;
  out["year"] = optional_json(row.year);
  if (row.phase) {
    serialize_phase_entry(out, *row.phase);
  } else {
    out["phase"] = nullptr;
  }
  out["school"] = optional_json(row.school);
  out["nickname"] = optional_json(row.nickname);
  out["conference"] = optional_json(row.conference);
  out["universe"] = optional_json(row.universe);
  out["last_played"] = row.last_played;
  // The key is present only for a damaged save, unlike the fields above, which are written as null
  // when empty.
  if (row.damaged) out["damaged"] = *row.damaged;
  return out;
}

}  // namespace hm::app
