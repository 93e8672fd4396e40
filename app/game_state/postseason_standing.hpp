#pragma once
#include <optional>
#include <string_view>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

enum class Standing { alive, out, champion };

std::string_view standing_text(Standing s);

// How the user's program stands in the postseason: nothing outside the postseason or
// without a program. Conference tournaments alone never put it out; past them, the latest
// national bracket it was seeded in decides (won, lost to the format's loss limit, or still
// playing). Read-only.
std::optional<Standing> postseason_standing(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
