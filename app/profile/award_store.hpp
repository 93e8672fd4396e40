// Writing a year's award and finalist rows; their insertion order is the order readers
// show them in.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/stats/award_selection.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// One awards row per pick, in list order; nothing is deleted.
void insert_awards(SQLite::Database& db, std::int64_t year,
                   const std::vector<engine::AwardPick>& picks);

// Replaces the year's finalists with those chosen from the candidates.
void choose_award_finalists(SQLite::Database& db, std::int64_t year,
                            const std::vector<engine::AwardCandidate>& candidates);

}  // namespace hm::app
