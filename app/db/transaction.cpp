#include "app/db/transaction.hpp"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

namespace hm::app {

Transaction::Transaction(SQLite::Database& db) : db_(db) { db_.exec("BEGIN DEFERRED"); }

Transaction::~Transaction() {
  // A failed statement or commit may already have ended the transaction by itself;
  // rolling back in autocommit mode would only raise a second error.
  if (!committed_ && sqlite3_get_autocommit(db_.getHandle()) == 0) db_.tryExec("ROLLBACK");
}

void Transaction::commit() {
  db_.exec("COMMIT");
  committed_ = true;
}

}  // namespace hm::app
