#pragma once
#include <cstdint>
#include <optional>

#include "app/save/columns.hpp"

namespace hm::app::season_columns {

// The strict readers of app/save/columns.hpp, narrowed to 32 bits, signed or unsigned (an
// out-of-range integer is a database error, as a wrong storage class is), and read as a flag
// (any non-zero INTEGER is true).
std::int32_t i32(SQLite::Statement& row, int index);
std::optional<std::int32_t> optional_i32(SQLite::Statement& row, int index);
std::uint32_t u32(SQLite::Statement& row, int index);
std::optional<std::uint32_t> optional_u32(SQLite::Statement& row, int index);
bool flag(SQLite::Statement& row, int index);

}  // namespace hm::app::season_columns
