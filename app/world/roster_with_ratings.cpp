/*
 * Loads a program's directory entry, then its rostered players, and sorts them by position and
 * falling overall.
 */
#include "app/world/roster_with_ratings.hpp"

#include <algorithm>
#include <optional>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"

namespace hm::app {

ProgramRoster load_roster_with_ratings(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  std::optional<ProgramDirectoryEntry> entry = load_program_entry(db, program_id);
  // Only a missing program stops here; one without players returns an empty list.
  if (!entry) throw AppError::fixed(kNoSuchProgram);

  ProgramRoster roster{std::move(*entry), {}};
  SQLite::Statement players(db, "SELECT " + roster_player_columns("") +
                                    " FROM players WHERE program_id = ?1 AND status = 'rostered' ORDER BY id");
  players.bind(1, program_id);
  while (players.executeStep()) roster.players.push_back(read_roster_player(players, year));
  // Rows arrive by id and the sort is stable, so players equal in position and overall stay in id
  // order.
  std::stable_sort(roster.players.begin(), roster.players.end(), [](const RosterPlayer& a, const RosterPlayer& b) {
    if (a.position != b.position) return a.position < b.position;
    return a.ovr > b.ovr;
  });
  return roster;
}

}  // namespace hm::app
