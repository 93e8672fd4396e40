/*
 * Reads integer columns of a result row as 32-bit numbers or as flags, refusing what does not fit.
 */
#include "app/game_state/column_values.hpp"

#include <limits>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::app::season_columns {

namespace {

// Throws rather than wrap: 2147483647 passes, 2147483648 does not. The index is only for the
// message.
std::int32_t narrow(std::int64_t v, int index) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    throw SQLite::Exception("Integral value out of range at index " + std::to_string(index) +
                            ": " + std::to_string(v));
  }
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t i32(SQLite::Statement& row, int index) { return narrow(column_i64(row, index), index); }

// A null column gives nothing and never reaches the range check.
std::optional<std::int32_t> optional_i32(SQLite::Statement& row, int index) {
  auto v = column_optional_i64(row, index);
  if (!v) return std::nullopt;
  return narrow(*v, index);
}

// Any number but 0 counts as true.
bool flag(SQLite::Statement& row, int index) { return column_i64(row, index) != 0; }

}  // namespace hm::app::season_columns
