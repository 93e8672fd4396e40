/*
 * Reads an integer through the strict 64-bit readers first, so a wrong storage class fails there,
 * and then checks its range before narrowing it.
 */
#include "app/save/column_values.hpp"

#include <limits>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::app::season_columns {

namespace {

template <typename T>
T narrow(std::int64_t v, int index) {
  // The comparison is made in 64 bits, before the cast, which would otherwise wrap: as an unsigned
  // value 4294967296 would become 0 and -1 would become 4294967295.
  if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
    throw SQLite::Exception("Integral value out of range at index " + std::to_string(index) +
                            ": " + std::to_string(v));
  }
  return static_cast<T>(v);
}

template <typename T>
std::optional<T> narrow_optional(SQLite::Statement& row, int index) {
  auto v = column_optional_i64(row, index);
  // NULL stays none and skips the range check.
  if (!v) return std::nullopt;
  return narrow<T>(*v, index);
}

}  // namespace

std::int32_t i32(SQLite::Statement& row, int index) {
  return narrow<std::int32_t>(column_i64(row, index), index);
}

std::optional<std::int32_t> optional_i32(SQLite::Statement& row, int index) {
  return narrow_optional<std::int32_t>(row, index);
}

std::uint32_t u32(SQLite::Statement& row, int index) {
  return narrow<std::uint32_t>(column_i64(row, index), index);
}

std::optional<std::uint32_t> optional_u32(SQLite::Statement& row, int index) {
  return narrow_optional<std::uint32_t>(row, index);
}

// NULL is an error here, not false.
bool flag(SQLite::Statement& row, int index) { return column_i64(row, index) != 0; }

}  // namespace hm::app::season_columns
