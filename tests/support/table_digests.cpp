/*
 * Reads the table names from the database's own schema and folds each table's rows into one
 * running 64-bit hash, so a new table is covered without being listed here. Results are keyed by
 * table name, which lets the comparison walk both maps and tell missing, extra and changed tables
 * apart. Column names do not enter the hash, but column order does.
 */
#include "tests/support/table_digests.hpp"

#include <cstring>
#include <sstream>

#include <gtest/gtest.h>
#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::test {

namespace {

// The kept forms of the history are a cache of other tables' rows, written at a close.
bool cache_table(const std::string& table) { return table == "kept_history"; }

bool clock_column(const std::string& table, const std::string& column) {
  return table == "game" && column == "created_at";
}

// One object serves one table, since the state carries over from value to value and row to row.
class Digest {
 public:
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ULL;
    }
  }
  // The type byte keeps integer 1 apart from 1.0, and is all that a NULL adds. Numbers are hashed
  // in the machine's byte order.
  void value(const SQLite::Column& c) {
    const unsigned char type = static_cast<unsigned char>(c.getType());
    bytes(&type, 1);
    if (c.isInteger()) {
      const std::int64_t v = c.getInt64();
      bytes(&v, sizeof v);
    } else if (c.isFloat()) {
      const double v = c.getDouble();
      std::uint64_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      bytes(&bits, sizeof bits);
    } else if (!c.isNull()) {
      // The length goes in before the content, so "ab", "c" and "a", "bc" hash differently.
      const std::uint64_t n = static_cast<std::uint64_t>(c.getBytes());
      bytes(&n, sizeof n);
      bytes(c.getBlob(), static_cast<std::size_t>(n));
    }
  }
  std::uint64_t get() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

}  // namespace

TableDigests table_digests(SQLite::Database& db) {
  TableDigests out;
  SQLite::Statement tables(db,
                           "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite_%' ORDER BY name");
  while (tables.executeStep()) {
    const std::string table = tables.getColumn(0).getString();
    if (cache_table(table)) continue;
    SQLite::Statement columns(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid");
    columns.bind(1, table);
    std::string select;
    std::string order;
    int n = 0;
    while (columns.executeStep()) {
      const std::string column = columns.getColumn(0).getString();
      if (clock_column(table, column)) continue;
      select += (n == 0 ? "\"" : ", \"") + column + "\"";
      // Sort keys are positions in the select list, counted by n, so a skipped column leaves no
      // gap: three kept columns give "1, 2, 3".
      order += (n == 0 ? "" : ", ") + std::to_string(n + 1);
      ++n;
    }
    SQLite::Statement rows(db, "SELECT " + select + " FROM \"" + table + "\" ORDER BY " + order);
    Digest d;
    // Creates the entry before any row is read, so an empty table still appears, with 0 rows and
    // the hash's starting value.
    TableDigest& t = out[table];
    while (rows.executeStep()) {
      for (int i = 0; i < n; ++i) d.value(rows.getColumn(i));
      ++t.rows;
    }
    t.digest = d.get();
  }
  return out;
}

std::string source_form(const TableDigests& digests) {
  std::ostringstream s;
  for (const auto& [table, t] : digests) {
    // std::hex stays set on the stream; without std::dec the next table's 26 rows would print as
    // 1a.
    s << "    {\"" << table << "\", {" << t.rows << ", 0x" << std::hex << t.digest << std::dec << "ULL}},\n";
  }
  return s.str();
}

// These checks do not stop the test, so one run reports all the differences.
void expect_table_digests(const TableDigests& got, const TableDigests& want) {
  for (const auto& [table, w] : want) {
    const auto g = got.find(table);
    if (g == got.end()) {
      ADD_FAILURE() << "no table " << table;
    } else {
      EXPECT_EQ(g->second.rows, w.rows) << table;
      EXPECT_EQ(g->second.digest, w.digest) << table;
    }
  }
  for (const auto& [table, g] : got)
    if (!want.contains(table)) ADD_FAILURE() << "table " << table << " is not expected";
  if (got != want) ADD_FAILURE() << "the digests of this build:\n" << source_form(got);
}

}  // namespace hm::test
