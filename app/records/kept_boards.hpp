// The leader boards ranked from the kept closed seasons (app/records/kept_leader_lines.hpp)
// and the live season: a board of best seasons or national careers walks the kept order of
// its statistic and merges in the lines the live season adds or changes; other boards rank
// the few lines of their scope or year. Equal, entry by entry, to ranking every line anew.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/records/kept_leader_lines.hpp"
#include "app/records/leader_lines.hpp"
#include "app/records/leaders.hpp"
#include "engine/history/scope_span.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct BoardEntry {
  const engine::LeaderLine* line = nullptr;
  double value = 0;
  std::uint64_t rank = 0;
};

struct RankedBoard {
  std::size_t stat = 0;  // index into engine::stat_definitions
  std::vector<BoardEntry> entries;
};

// The boards and the lines their entries point into.
struct KeptBoards {
  std::shared_ptr<const KeptLeaderLines> kept;
  LiveSeason live;
  std::vector<engine::LeaderLine> lines;  // lines made for this call
  std::vector<RankedBoard> boards;        // in catalogue order, filtered
};

// None when the kept lines cannot serve the call (no stamp, or a closed season of the
// current year that is not finished being stored); the caller then ranks from scratch.
std::optional<KeptBoards> rank_kept_boards(SQLite::Database& db, const engine::Span& span,
                                           const engine::Scope& scope, std::int64_t current_year,
                                           const std::optional<StatFilter>& filter);

}  // namespace hm::app
