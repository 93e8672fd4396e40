/*
 * Runs one query and reads its columns straight from SQLite, turning error codes into exceptions.
 * Values are bound first, then each successful step exposes a row to the readers. The 32-bit
 * readers go through the 64-bit ones, so they inherit the type check before narrow tests the
 * range.
 */
#include "app/db/raw_rows.hpp"

#include <sqlite3.h>

#include <limits>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::app {

RawRows::RawRows(SQLite::Database& db, const char* sql) : db_(db.getHandle()) {
  // On failure SQLite leaves stmt_ null, so a throw here, which skips the destructor, leaks no
  // statement.
  check(sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr));
}

RawRows::~RawRows() { sqlite3_finalize(stmt_); }

// Parameters count from 1, columns from 0. Bind before the first step: SQLite refuses it
// afterwards without a reset.
void RawRows::bind(int index, std::int64_t value) { check(sqlite3_bind_int64(stmt_, index, value)); }

bool RawRows::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  // SQLITE_DONE is not SQLITE_OK, so check would throw at the normal end of the rows.
  if (rc != SQLITE_DONE) check(rc);
  return false;
}

// One fetch of the column's value serves both the type check and the read.
std::int64_t RawRows::i64(int index) {
  sqlite3_value* v = sqlite3_column_value(stmt_, index);
  const int type = sqlite3_value_type(v);
  // SQLite would otherwise convert silently, reading the text 12abc as 12.
  if (type != SQLITE_INTEGER) wrong_type(type, index);
  return sqlite3_value_int64(v);
}

std::optional<std::int64_t> RawRows::optional_i64(int index) {
  sqlite3_value* v = sqlite3_column_value(stmt_, index);
  const int type = sqlite3_value_type(v);
  if (type == SQLITE_NULL) return std::nullopt;
  if (type != SQLITE_INTEGER) wrong_type(type, index);
  return sqlite3_value_int64(v);
}

std::int64_t RawRows::i64_or_zero(int index) { return optional_i64(index).value_or(0); }

std::uint32_t RawRows::u32(int index) { return narrow(i64(index), index); }

std::uint32_t RawRows::u32_or_zero(int index) { return narrow(i64_or_zero(index), index); }

std::string_view RawRows::text(int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  if (text == nullptr) return {};
  // The length is asked for after sqlite3_column_text, whose conversion to text can change it.
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))};
}

void RawRows::check(int rc) {
  if (rc != SQLITE_OK) throw SQLite::Exception(db_, rc);
}

void RawRows::wrong_type(int type, int index) {
  static const char* const kNames[] = {"", "Integer", "Real", "Text", "Blob", "Null"};
  throw SQLite::Exception(std::string("Invalid column type ") + kNames[type] + " at index: " +
                          std::to_string(index) + ", name: " + sqlite3_column_name(stmt_, index));
}

std::uint32_t RawRows::narrow(std::int64_t v, int index) {
  // 4294967295 passes; 4294967296 and -1 throw instead of wrapping.
  if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) {
    throw SQLite::Exception("Integral value out of range at index " + std::to_string(index) + ": " +
                            std::to_string(v));
  }
  return static_cast<std::uint32_t>(v);
}

}  // namespace hm::app
