// The saves folder and the files of one save: "<id>.sqlite" and SQLite's "-wal" and
// "-shm" side files beside it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace hm::app {

class Platform;

inline constexpr std::string_view kSaveExtension = "sqlite";

// The data folder joined with "saves", worked out anew on every call and never created;
// the File error "unknown path" when the data folder cannot be resolved.
std::filesystem::path saves_dir(const Platform& platform);

// True when the id can only name a file directly inside the saves folder: not empty, no
// leading "." (so neither "." nor ".." nor a hidden file), and without "/", "\", ":" or
// NUL. Upper case and blanks are allowed, so a file put into the folder by hand can still
// be opened.
bool is_plain_save_id(std::string_view id);

// The longest id whose files the folder can hold: the file system's longest name (asked of
// the folder, or of the nearest folder above it that exists) less ".sqlite-new-journal",
// the longest name SQLite gives a save's files while the save is made (the working name
// and its "-journal", longer than "-wal").
std::size_t longest_save_id(const std::filesystem::path& folder);

// folder / "<id>.sqlite"; the id must be plain.
std::filesystem::path save_file_path(const std::filesystem::path& folder, std::string_view id);

// The file's name with a suffix appended ("-wal", "-shm").
std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix);

// Removes the side file; a file that does not exist is no error. Other failures are
// File errors.
void remove_side_file(const std::filesystem::path& file, std::string_view suffix);

// Refuses a FIFO, socket or device at the path (links followed) with the damaged-save
// error "not a regular file" before anyone opens it: opening one for reading can block
// for ever. Files and folders pass; SQLite answers for what they hold.
void refuse_special_file(const std::filesystem::path& file);

// Removes a file and both side files, ignoring every failure: for files nothing refers to.
void discard_save_files(const std::filesystem::path& file) noexcept;

// Removes the save's "-wal" and "-shm" when its log is empty and no connection has the
// save open, as SQLite does when the last connection closes: a read-only look (the save
// list's) leaves them behind, and so does a refused open. An empty log has nothing to fold
// into the file, so nothing is written; a log with content, a rollback journal or another
// connection leaves everything as it is.
void fold_empty_log(const std::filesystem::path& file) noexcept;

}  // namespace hm::app
