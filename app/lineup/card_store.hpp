// Writing a program's saved lineup card: replaced whole, or removed so the staff's applies.
#pragma once

#include <cstdint>

#include "app/lineup/lineup_card.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// One transaction: the program's card and depth rows deleted, then the order slots, the
// rotation, the closer, the setup man and the depth entries inserted in that order. Any
// failure rolls back, leaving the card that was stored.
void store_lineup_card(SQLite::Database& db, std::int64_t program, const Card& card);

// The card rows, then the depth rows: two statements, each committing by itself.
void delete_lineup_card(SQLite::Database& db, std::int64_t program);

}  // namespace hm::app
