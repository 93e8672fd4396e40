// A query stepped through SQLite's C interface, for the loops that visit every box line of a
// season: there the wrapper's object per column read costs as much as SQLite's own work.
// Reads are as strict, and failures worded, as column_i64 and column_optional_i64 (an integer
// column holding anything else is a database error).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace SQLite {
class Database;
}

namespace hm::app {

class RawRows {
 public:
  RawRows(SQLite::Database& db, const char* sql);
  ~RawRows();
  RawRows(const RawRows&) = delete;
  RawRows& operator=(const RawRows&) = delete;

  void bind(int index, std::int64_t value);
  // True with a row to read; false once the rows are done.
  bool step();
  std::int64_t i64(int index);
  std::uint32_t u32(int index);
  // NULL reads as nothing, or as zero.
  std::optional<std::int64_t> optional_i64(int index);
  std::int64_t i64_or_zero(int index);
  std::uint32_t u32_or_zero(int index);
  // Valid until the next step; NULL reads as empty.
  std::string_view text(int index);

 private:
  void check(int rc);
  [[noreturn]] void wrong_type(int type, int index);
  static std::uint32_t narrow(std::int64_t v, int index);
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace hm::app
