// The head coach's hand on his own school's mountain: picking a face, and taking the mark
// off a picked face so that the mountain is carved again.
#pragma once

#include <cstdint>
#include <optional>

namespace SQLite {
class Database;
}

namespace hm::app {

// Puts a finished career of the user's school on its mountain, in place of `replace` when
// given. Refuses (changing nothing) with "choose a program first", "only your current
// school's mountain can be edited", "he didn't finish a career here", "he's already on the
// mountain", then "that player isn't on the mountain" or "choose a face to replace".
void rushmore_pick(SQLite::Database& db, std::int64_t player_id, std::optional<std::int64_t> replace);

// Makes a picked face automatic and carves the mountain again, in one transaction. Refuses
// with "choose a program first", "only your current school's mountain can be edited" or
// "that face wasn't picked".
void rushmore_unpick(SQLite::Database& db, std::int64_t player_id);

}  // namespace hm::app
