// The league rules in the save's `game` row.
#pragma once

#include "app/save/rules.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// The stored rules: NULL gives the defaults; text that does not read as rules is a damaged
// save ("league rules: " and the reader's placed error). Reads the row anew on every call.
Rules load_rules(SQLite::Database& db);

// The only writer of the `rules` column.
void store_rules(SQLite::Database& db, const Rules& rules);

}  // namespace hm::app
