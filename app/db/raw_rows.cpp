#include "app/db/raw_rows.hpp"

#include <sqlite3.h>

#include <limits>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::app {

RawRows::RawRows(SQLite::Database& db, const char* sql) : db_(db.getHandle()) {
  check(sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr));
}

RawRows::~RawRows() { sqlite3_finalize(stmt_); }

void RawRows::bind(int index, std::int64_t value) { check(sqlite3_bind_int64(stmt_, index, value)); }

bool RawRows::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) check(rc);
  return false;
}

// One fetch of the column's value serves both the type check and the read.
std::int64_t RawRows::i64(int index) {
  sqlite3_value* v = sqlite3_column_value(stmt_, index);
  if (sqlite3_value_type(v) != SQLITE_INTEGER) {
    throw SQLite::Exception("Invalid column type at index: " + std::to_string(index) +
                            ", name: " + sqlite3_column_name(stmt_, index));
  }
  return sqlite3_value_int64(v);
}

std::uint32_t RawRows::u32(int index) {
  const std::int64_t v = i64(index);
  if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) {
    throw SQLite::Exception("Integral value out of range at index " + std::to_string(index) +
                            ": " + std::to_string(v));
  }
  return static_cast<std::uint32_t>(v);
}

std::string_view RawRows::text(int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))};
}

void RawRows::check(int rc) {
  if (rc != SQLITE_OK) throw SQLite::Exception(db_, rc);
}

}  // namespace hm::app
