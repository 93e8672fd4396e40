// The closed seasons' leader lines, read once and kept between commands: closed seasons do
// not change, so the boards of best seasons and careers are ranked once per statistic and
// then only walked. The kept lines are trusted while the save's history stamp
// (app/db/write_watch.hpp) holds; any write to what they were read from makes the next
// call read them again.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "app/db/write_watch.hpp"
#include "engine/history/stat_boards.hpp"
#include "engine/history/stat_definitions.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

class KeptLeaderLines {
 public:
  WriteStamp stamp;
  // Every stored player-season in table order (player, year, program), as the leader boards
  // rank it: stored values (0 where none were recorded), fip_base, minimums from the w + l
  // of its program's season row.
  std::vector<engine::LeaderLine> seasons;
  std::map<std::int64_t, std::vector<std::uint32_t>> seasons_of_year;  // indices into seasons
  // Every player's career over all stored seasons, by player id.
  std::vector<engine::LeaderLine> careers;
  std::unordered_map<std::int64_t, std::uint32_t> career_of;  // player id to index into careers
  std::set<std::int64_t> unvalued_years;     // years with a stored season without its values
  std::set<std::int64_t> season_row_years;  // years with program season rows

  // The qualified lines of one statistic (an index of engine::stat_definitions) in board
  // order, as indices into seasons or careers; made on first use and kept.
  const std::vector<std::uint32_t>& season_order(std::size_t stat) const;
  const std::vector<std::uint32_t>& career_order(std::size_t stat) const;

 private:
  struct Orders {
    std::array<std::once_flag, engine::kStatDefinitionCount> made;
    std::array<std::vector<std::uint32_t>, engine::kStatDefinitionCount> order;
  };
  const std::vector<std::uint32_t>& order_of(Orders& orders, const std::vector<engine::LeaderLine>& lines,
                                             std::size_t stat) const;
  mutable Orders season_orders_;
  mutable Orders career_orders_;
};

// The kept lines of the save on this connection (kept in the open save's slots, shared by
// its read connections: app/db/kept_place.hpp), read again when its history stamp moved
// (or, with `read_if_stale` false, none then); none while no stamp can vouch for them
// (inside a transaction), when the caller reads from scratch.
std::shared_ptr<const KeptLeaderLines> kept_leader_lines(SQLite::Database& db, std::int64_t current_year,
                                                         bool read_if_stale = true);

// Reads the kept lines and ranks every board now, so that the first board read after a
// season close finds them ready.
void warm_kept_leader_lines(SQLite::Database& db, std::int64_t current_year);

}  // namespace hm::app
