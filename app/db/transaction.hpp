#pragma once

namespace SQLite {
class Database;
}

namespace hm::app {

// One atomic unit of work: "BEGIN DEFERRED" on construction, "COMMIT" on commit().
// Leaving the scope without a commit (an exception, an early return) rolls back, when the
// connection is still inside a transaction; the rollback's own error is ignored. Units of
// work never nest: beginning one inside another fails with SQLite's error.
class Transaction {
 public:
  explicit Transaction(SQLite::Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Throws SQLite::Exception when the commit fails; the destructor then rolls back.
  void commit();

 private:
  SQLite::Database& db_;
  bool committed_ = false;
};

}  // namespace hm::app
