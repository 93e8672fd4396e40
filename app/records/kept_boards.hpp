// The leader boards ranked from the kept closed seasons (app/records/kept_leader_lines.hpp)
// and the live season: a national board of best seasons or careers walks the kept top of
// its statistic and merges in the lines the live season adds or changes; other boards rank
// the kept lines of their scope, or the few lines of their year (the live year's from its
// live lines alone, kept lines or none). Equal, entry by entry, to
// ranking every line anew.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/records/kept_leader_lines.hpp"
#include "app/records/leaders.hpp"
#include "engine/history/scope_span.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct BoardEntry {
  BoardLine line;  // its value is the entry's
  std::uint64_t rank = 0;
};

struct RankedBoard {
  std::size_t stat = 0;  // index into engine::stat_definitions
  std::vector<BoardEntry> entries;
};

// None when the kept lines cannot serve the call (no stamp, a stored value too wide for
// them, or a closed season of the current year that is not finished being stored); the
// caller then ranks from scratch. The boards in catalogue order, filtered.
std::optional<std::vector<RankedBoard>> rank_kept_boards(SQLite::Database& db, const engine::Span& span,
                                                         const engine::Scope& scope, std::int64_t current_year,
                                                         const std::optional<StatFilter>& filter);

// Reads the whole league's live season of `current_year` and keeps it for the boards, where
// the stamp of every table vouches for it.
void keep_live_season(SQLite::Database& db, std::int64_t current_year);

}  // namespace hm::app
