// Signing day's waves: each program signs some of the recruits it leads, the rest move down
// their lines, and once nobody is left to place signing closes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/recruiting/commitments_loader.hpp"
#include "engine/recruiting/recruiting_world.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// What a call's waves started from, handed to its report so that it need not load them
// again: signing changes nothing of the world that the lines are built from.
struct SigningStart {
  engine::RecruitingWorld world;
  // Replayed to the wave before the call, with the passes of the user's program collected.
  ReplayedCommitments before;
};

// In one transaction: resolves the current wave with the user's picks (the staff decides
// for every other program, and for the user's too when `automatic`), then every following
// wave in which the user's program leads nobody, stopping before the next wave that needs
// his choice; the last wave closes signing. The picks apply to the first wave of the call
// only. Refusals, checked before anything is resolved: "signing isn't open", "that recruit
// is listed twice", "more signings than open roster spots", "you can only sign recruits
// you lead".
// With `start`, fills it once the waves are stored.
void resolve_signing_wave(SQLite::Database& db, const std::optional<std::vector<std::int64_t>>& picks,
                          bool automatic, SigningStart* start = nullptr);
// The same from `loaded` when given, which must be the world a load would give now.
void resolve_signing_wave_from(SQLite::Database& db, std::optional<engine::RecruitingWorld> loaded,
                               const std::optional<std::vector<std::int64_t>>& picks, bool automatic,
                               SigningStart* start = nullptr);

}  // namespace hm::app
