// Every table of a save reduced to its row count and a digest of its rows, for tests that
// hold a save's contents against the digests an earlier build made.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace SQLite {
class Database;
}

namespace hm::test {

struct TableDigest {
  std::int64_t rows = 0;
  std::uint64_t digest = 0;
  bool operator==(const TableDigest&) const = default;
};

using TableDigests = std::map<std::string, TableDigest>;

// FNV-1a over each value's type and bytes (doubles by their bits), every table's rows in
// the order of all their columns, so a digest depends on the contents alone. The game
// row's creation time is left out: it is the wall clock's.
TableDigests table_digests(SQLite::Database& db);

// The digests as the initializer lines of a TableDigests, to paste when a change is meant.
std::string source_form(const TableDigests& digests);

// A failure for every table whose count or digest differs from `want`, or that is missing
// or extra, then the whole of `got` in its source form.
void expect_table_digests(const TableDigests& got, const TableDigests& want);

}  // namespace hm::test
