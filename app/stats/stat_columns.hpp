// Column readers of the statistics tables, where a NULL count or value reads as 0.
#pragma once

#include <cstdint>

#include "app/save/column_values.hpp"
#include "engine/stats/thousandths.hpp"

namespace hm::app {

inline std::uint32_t u32_or_zero(SQLite::Statement& row, int index) {
  return season_columns::optional_u32(row, index).value_or(0);
}

// Thousandths read as a real.
inline double thousandths_or_zero(SQLite::Statement& row, int index) {
  return engine::from_thousandths(column_optional_i64(row, index).value_or(0));
}

}  // namespace hm::app
