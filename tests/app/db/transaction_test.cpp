/*
 * Checks that a Transaction keeps or drops its work as a whole. Rows written after its
 * construction stay once commit has run, and are gone when an exception destroys it first. Each
 * test gets its own in-memory table t, and count tells how many rows survived.
 */
#include "app/db/transaction.hpp"

#include <stdexcept>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "app/db/save_db.hpp"

namespace hm::app {
namespace {

int count(SQLite::Database& db) { return db.execAndGet("SELECT COUNT(*) FROM t").getInt(); }

class TransactionTest : public ::testing::Test {
 protected:
  // UNIQUE gives the tests a statement that fails on demand: inserting 1 twice.
  void SetUp() override { db.exec("CREATE TABLE t (x INTEGER UNIQUE)"); }
  SQLite::Database db{":memory:", SQLite::OPEN_READWRITE};
};

TEST_F(TransactionTest, CommitKeepsTheWork) {
  {
    Transaction tx(db);
    db.exec("INSERT INTO t VALUES (1)");
    db.exec("INSERT INTO t VALUES (2)");
    tx.commit();
  }
  EXPECT_EQ(count(db), 2);
}

TEST_F(TransactionTest, ThrowRollsBackEverythingSinceBegin) {
  try {
    Transaction tx(db);
    db.exec("INSERT INTO t VALUES (1)");
    throw std::runtime_error("boom");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(count(db), 0);
  // Back in autocommit mode: the next unit of work can begin.
  Transaction tx(db);
  db.exec("INSERT INTO t VALUES (3)");
  tx.commit();
  EXPECT_EQ(count(db), 1);
}

TEST_F(TransactionTest, FailedStatementRollsBackTheEarlierOnes) {
  EXPECT_THROW(
      {
        Transaction tx(db);
        db.exec("INSERT INTO t VALUES (1)");
        db.exec("INSERT INTO t VALUES (1)");  // UNIQUE fails
        tx.commit();
      },
      SQLite::Exception);
  EXPECT_EQ(count(db), 0);
}

TEST_F(TransactionTest, UnitsOfWorkDoNotNest) {
  Transaction outer(db);
  db.exec("INSERT INTO t VALUES (1)");
  // SQLite refuses a BEGIN inside an open transaction. The constructor throws, so inner never
  // exists and no destructor of it can roll back the outer work.
  EXPECT_THROW(Transaction inner(db), SQLite::Exception);
  // The outer unit is untouched by the refused one.
  outer.commit();
  EXPECT_EQ(count(db), 1);
}

}  // namespace
}  // namespace hm::app
