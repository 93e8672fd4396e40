// Signing day's waves: each program signs some of the recruits it leads, the rest move down
// their lines, and once nobody is left to place signing closes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

// In one transaction: resolves the current wave with the user's picks (the staff decides
// for every other program, and for the user's too when `automatic`), then every following
// wave in which the user's program leads nobody, stopping before the next wave that needs
// his choice; the last wave closes signing. The picks apply to the first wave of the call
// only. Refusals, checked before anything is resolved: "signing isn't open", "that recruit
// is listed twice", "more signings than open roster spots", "you can only sign recruits
// you lead".
void resolve_signing_wave(SQLite::Database& db, const std::optional<std::vector<std::int64_t>>& picks,
                          bool automatic);

}  // namespace hm::app
