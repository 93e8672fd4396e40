// The history reads that keep results between commands, as read cases of KeptReadsWalk:
// leaders and leaderboard (random span, scope and statistic), rushmore (random scope),
// rushmore_candidates, and records_meta's years against one row per game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/kept_reads_walk.hpp"

namespace SQLite {
class Database;
}

namespace hm::test {

std::string span_json(const std::string& kind, std::int64_t year = 0);
std::string scope_json(const std::string& kind, std::int64_t id = 0);
std::string leaders_args(const std::string& span, const std::string& scope);
std::string leaderboard_args(const std::string& span, const std::string& scope, std::string_view stat,
                             bool pitching);

// The nation, conferences 1 and 2, programs 1 to 8: every scope of the small league.
std::vector<std::string> small_league_scopes();

// records_meta's years as they were read before: one row per game.
std::vector<std::int64_t> years_from_every_game(SQLite::Database& db);

void add_kept_history_reads(KeptReadsWalk& walk);

}  // namespace hm::test
