/*
 * Each reader tests the storage class of the column and only then takes its value, because the
 * getters themselves would convert. The optional readers let NULL through before that test. Text
 * also has to pass a UTF-8 check, and the errors carry the column's index and name.
 */
#include "app/save/columns.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/services/files.hpp"

namespace hm::app {

namespace {

// NULL is the one storage class left after the four tests.
const char* storage_class_name(const SQLite::Column& c) {
  if (c.isInteger()) return "Integer";
  if (c.isFloat()) return "Real";
  if (c.isText()) return "Text";
  if (c.isBlob()) return "Blob";
  return "Null";
}

[[noreturn]] void wrong_type(const SQLite::Column& c, int index) {
  throw SQLite::Exception(std::string("Invalid column type ") + storage_class_name(c) +
                          " at index: " + std::to_string(index) + ", name: " + c.getName());
}

// Built from the bytes and their count, not as a C string, so a zero byte inside the text does not
// cut it short.
std::string utf8_text(const SQLite::Column& c, int index) {
  std::string text(static_cast<const char*>(c.getBlob()), static_cast<std::size_t>(c.getBytes()));
  if (!is_valid_utf8(text)) {
    throw SQLite::Exception("Invalid UTF-8 text at index: " + std::to_string(index) +
                            ", name: " + c.getName());
  }
  return text;
}

}  // namespace

std::int64_t column_i64(SQLite::Statement& row, int index) {
  const SQLite::Column c = row.getColumn(index);
  if (!c.isInteger()) wrong_type(c, index);
  return c.getInt64();
}

std::optional<std::int64_t> column_optional_i64(SQLite::Statement& row, int index) {
  const SQLite::Column c = row.getColumn(index);
  // Must precede the integer test, which NULL would fail.
  if (c.isNull()) return std::nullopt;
  if (!c.isInteger()) wrong_type(c, index);
  return c.getInt64();
}

std::string column_text(SQLite::Statement& row, int index) {
  const SQLite::Column c = row.getColumn(index);
  if (!c.isText()) wrong_type(c, index);
  return utf8_text(c, index);
}

std::optional<std::string> column_optional_text(SQLite::Statement& row, int index) {
  const SQLite::Column c = row.getColumn(index);
  if (c.isNull()) return std::nullopt;
  if (!c.isText()) wrong_type(c, index);
  return utf8_text(c, index);
}

double column_f64(SQLite::Statement& row, int index) {
  const SQLite::Column c = row.getColumn(index);
  // SQLite may hold a whole number such as 3 as an integer, so both numeric classes pass; NULL,
  // text and blobs do not.
  if (!c.isFloat() && !c.isInteger()) {
    throw SQLite::Exception("Invalid column type at index: " + std::to_string(index) + ", name: " + c.getName());
  }
  return c.getDouble();
}

}  // namespace hm::app
