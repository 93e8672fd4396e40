/*
 * Holds the integer readers of RawRows to the values and error texts of the wrapper's column
 * readers. A small in-memory table has one row for each kind of stored value; the fixture's read
 * helper runs a reader on one row and turns its value or its exception into text, so both can be
 * compared alike. The last test covers stepping and a statement that cannot be prepared.
 */
#include "app/db/raw_rows.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "app/save/columns.hpp"

namespace hm::app {
namespace {

struct RawRowsTest : ::testing::Test {
  SQLite::Database db{":memory:", SQLite::OPEN_READWRITE};
  void SetUp() override {
    // v has no declared type, so SQLite stores each value in the class it was written in.
    // 4294967296 is 2^32, one more than a 32-bit unsigned integer can hold.
    db.exec("CREATE TABLE t (n INTEGER, v)");
    db.exec("INSERT INTO t VALUES (1, 7), (2, NULL), (3, 'x'), (4, 2.5), (5, X'00'), (6, -1), (7, 4294967296)");
  }

  // The reader's value of column v in row n, or its failure's text.
  template <class Read>
  std::string read(std::int64_t n, Read read_value) {
    RawRows rows(db, "SELECT n, v FROM t WHERE n = ?1");
    // Parameters count from 1 but columns from 0, so v is column 1 in the readers below.
    rows.bind(1, n);
    if (!rows.step()) return "no row";
    try {
      return read_value(rows);
    } catch (const SQLite::Exception& e) {
      return e.what();
    }
  }
};

std::string shown(std::optional<std::int64_t> v) { return v ? std::to_string(*v) : "none"; }

TEST_F(RawRowsTest, ReadersTakeIntegersAndTheirNullsAndWordFailuresAsTheWrapperReaders) {
  struct Case {
    std::int64_t n;
    std::string i64, optional_i64, i64_or_zero, u32, u32_or_zero;
  };
  const std::string text = "Invalid column type Text at index: 1, name: v";
  const std::string real = "Invalid column type Real at index: 1, name: v";
  const std::string blob = "Invalid column type Blob at index: 1, name: v";
  const std::string null = "Invalid column type Null at index: 1, name: v";
  // The forms for optional and zero forgive a NULL and nothing else: text, real and blob still
  // fail.
  const std::vector<Case> cases = {
      {1, "7", "7", "7", "7", "7"},
      {2, null, "none", "0", null, "0"},
      {3, text, text, text, text, text},
      {4, real, real, real, real, real},
      {5, blob, blob, blob, blob, blob},
      {6, "-1", "-1", "-1", "Integral value out of range at index 1: -1", "Integral value out of range at index 1: -1"},
      {7, "4294967296", "4294967296", "4294967296", "Integral value out of range at index 1: 4294967296",
       "Integral value out of range at index 1: 4294967296"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(read(c.n, [](RawRows& r) { return std::to_string(r.i64(1)); }), c.i64);
    EXPECT_EQ(read(c.n, [](RawRows& r) { return shown(r.optional_i64(1)); }), c.optional_i64);
    EXPECT_EQ(read(c.n, [](RawRows& r) { return std::to_string(r.i64_or_zero(1)); }), c.i64_or_zero);
    EXPECT_EQ(read(c.n, [](RawRows& r) { return std::to_string(r.u32(1)); }), c.u32);
    EXPECT_EQ(read(c.n, [](RawRows& r) { return std::to_string(r.u32_or_zero(1)); }), c.u32_or_zero);
  }
}

TEST_F(RawRowsTest, MistypedColumnsFailInTheWordsOfTheWrapperReaders) {
  for (const std::int64_t n : {2, 3, 4}) {
    SQLite::Statement q(db, "SELECT n, v FROM t WHERE n = ?1");
    q.bind(1, n);
    ASSERT_TRUE(q.executeStep());
    // Stays empty if column_i64 does not throw, and the comparison then fails.
    std::string wrapper;
    try {
      column_i64(q, 1);
    } catch (const SQLite::Exception& e) {
      wrapper = e.what();
    }
    EXPECT_EQ(read(n, [](RawRows& r) { return std::to_string(r.i64(1)); }), wrapper);
  }
}

TEST_F(RawRowsTest, StepsEveryRowInOrderThenStops) {
  RawRows rows(db, "SELECT n FROM t WHERE n > ?1 ORDER BY n DESC");
  rows.bind(1, 4);
  std::vector<std::int64_t> seen;
  while (rows.step()) seen.push_back(rows.i64(0));
  EXPECT_EQ(seen, (std::vector<std::int64_t>{7, 6, 5}));
  // The constructor prepares the statement, so an unknown column throws before any step.
  EXPECT_THROW(RawRows(db, "SELECT nope FROM t"), SQLite::Exception);
}

}  // namespace
}  // namespace hm::app
