// The save's naming, from the `naming` and `universe` columns of its `game` row.
#pragma once

#include "engine/naming.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// A NULL naming stands for the naming of the save's universe: the real naming for
// "Real World 2027", the default naming for any other (or no) universe. A stored object of
// a "Real World 2027" save takes its missing keys from the real naming, other saves from
// the default naming. Unreadable text is a damaged save. Reads the row anew on every call.
engine::Naming load_naming(SQLite::Database& db);

}  // namespace hm::app
