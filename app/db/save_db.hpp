#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include <SQLiteCpp/Database.h>

namespace hm::app {

// quick: every page is checked. after_unclean_end: every page only when the file was not
// closed cleanly, which a write-ahead log holding frames shows (a run that did not end);
// the header, the schema and the first page of every table are read either way.
enum class IntegrityCheck { none, quick, after_unclean_end };

// Opens the save database at path read-write, creating the file when it is missing, and
// returns the connection set up for the game (write-ahead log, synchronous NORMAL, foreign
// keys, 5 s busy timeout, extended result codes, no per-connection mutex) at the current
// schema version: an empty or older file is migrated in place, one migration per
// transaction. A file made by a newer version (user_version above the current schema, or
// negative) is refused with the damaged-save error and left unwritten. Other failures
// are database errors (SQLite::Exception, or AppError for a path SQLite cannot take);
// the connection is closed either way, and migrations that committed stay. With
// IntegrityCheck::quick a file whose pages SQLite finds malformed is refused the same way,
// with the damaged-save error "database disk image is malformed", before anything is
// written; saves that have been played are opened so (after_unclean_end), new ones need
// not be.
std::unique_ptr<SQLite::Database> open_save_db(const std::filesystem::path& path,
                                               IntegrityCheck check = IntegrityCheck::none);

// An empty save in memory at the current schema, with a save connection's own settings
// (foreign keys, extended result codes, no per-connection mutex): a new save is built
// whole in it and then written to its file once (write_new_save_file).
std::unique_ptr<SQLite::Database> open_memory_save();

// A connection to the file a new save will be written to, created empty when missing; no
// PRAGMA, no migration (write_new_save_file fills it).
std::unique_ptr<SQLite::Database> open_new_save_file(const std::filesystem::path& path);

// Writes every page of `from` into `to`, a connection to a file that holds no database
// yet, and leaves the file in write-ahead-log mode with its data on disk once `to` is
// closed (close_new_save_file). The file's contents are those of `from`, page for page:
// the rows, the schema and user_version. The file is unjournaled while it is written, so
// a failure leaves it half made: the caller discards it.
void write_new_save_file(SQLite::Database& from, SQLite::Database& to);

// Closes the connection of a file written by write_new_save_file and flushes the file to
// disk. Failures are File errors.
void close_new_save_file(std::unique_ptr<SQLite::Database> to);

// A read-only look into a save: no PRAGMA, no migration, no write.
std::unique_ptr<SQLite::Database> open_save_read_only(const std::filesystem::path& path);

// A read-only connection to a save the process holds open for writing, for the reads that
// run beside each other: the writer's per-connection settings (5 s busy timeout, extended
// result codes, foreign keys, no per-connection mutex); the file's own (WAL) stay as the
// writer made them. Any write on it fails.
std::unique_ptr<SQLite::Database> open_save_reader(const std::filesystem::path& path);

// Foreign keys belong to each connection, so every connection to a save sets them.
void enable_foreign_keys(SQLite::Database& db);

// PRAGMA name = 'value', ignoring any row the PRAGMA answers. Both texts are the
// program's own constants, never input.
void set_pragma(SQLite::Database& db, std::string_view name, std::string_view value);

}  // namespace hm::app
