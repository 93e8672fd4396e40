// The commitment picture of signing day, rebuilt by replaying the year's stored waves.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>

#include "engine/recruiting/commitment.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct ReplayedCommitments {
  engine::CommitmentPicture picture;
  // With a program to collect for: the recruits it led in a replayed wave and did not sign.
  std::unordered_set<std::int64_t> passed_by_program;
};

// Replays waves 1 to `wave` (the save's signing_wave when none is given) from the stored
// commitments of the world's year. A stored wave the rule refuses is a damaged save.
ReplayedCommitments load_commitments(const engine::RecruitingWorld& world, SQLite::Database& db,
                                     std::optional<std::int64_t> collect_for,
                                     std::optional<std::int64_t> wave);

// load_commitments up to the save's wave with nothing collected, its first picture worked
// out for this call alone: for a step that keeps the picture it leaves itself.
ReplayedCommitments load_commitments_unkept(const engine::RecruitingWorld& world, SQLite::Database& db);

// Goes on replaying `out` through waves `first` to `last`; `out` holds the picture after
// wave `first` - 1 (with its passes collected for the same program).
void replay_commitments(const engine::RecruitingWorld& world, SQLite::Database& db,
                        std::optional<std::int64_t> collect_for, std::int64_t first, std::int64_t last,
                        ReplayedCommitments& out);

// Replayed up to the save's signing_wave, nothing collected.
engine::CommitmentPicture load_commitment_picture(const engine::RecruitingWorld& world, SQLite::Database& db);

}  // namespace hm::app
