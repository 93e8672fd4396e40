// The award candidates of a closed year: one per player_seasons row.
#pragma once

#include <cstdint>
#include <vector>

#include "app/stats/fielding_lines.hpp"
#include "engine/stats/award_selection.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Each with his fielding lines of the year at that program, the conference his program
// was in that season, and his award position: for a listed pitcher SP when 2 x starts is at
// least his games (at least 1), else RP; for others the position of his most-played
// fielding line (ties to the lower code), else his listed position.
std::vector<engine::AwardCandidate> load_award_candidates(SQLite::Database& db, std::int64_t year);
// The same with the year's fielding lines already read (by load_fielding_lines for the
// year, against any league: only the games, position and counts of a line are used).
std::vector<engine::AwardCandidate> load_award_candidates(SQLite::Database& db, std::int64_t year,
                                                          const FieldingLineMap& fielding);

}  // namespace hm::app
