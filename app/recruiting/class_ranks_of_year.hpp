// The yearly class ranking kept for history, achievements and evaluations: every program by
// the points of its committed recruits' national ranks, ties by the lower program id.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace SQLite {
class Database;
}

namespace hm::app {

// Program id -> class rank (1 = best) over every program; none when no commitment of the
// year has a ranked recruit. Reads only; may run inside the caller's transaction.
using ClassRanks = std::unordered_map<std::int64_t, std::int64_t>;
std::optional<ClassRanks> rank_recruiting_classes(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
