/*
 * Three read commands on the open save: the whole directory, one program's roster, and the
 * rostered players of all programs. Each does its work inside the with_open_save callback and
 * builds its JSON with the shared serializers, so a player has the same keys in both player lists,
 * with four more in player_ratings. The two player commands fetch the current year first, because
 * class years are worked out from it.
 */
#include <string>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/game_state/game_state.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/world/program_directory.hpp"
#include "app/world/roster_with_ratings.hpp"
#include "app/world/world_commands.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::value list_programs(CommandCall& call) {
  return with_open_save(call.session, [](OpenSave& save) -> json::value {
    json::array out;
    for (const ProgramDirectoryEntry& e : load_program_directory(*save.conn)) out.push_back(serialize_directory_entry(e));
    return out;
  });
}

json::value roster(CommandCall& call) {
  const std::int64_t program_id = call.args.i64("programId");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    const std::int64_t year = load_game_state(save.id, *save.conn).year;
    // Throws the fixed message for an unknown program, so what follows has a valid entry and at
    // worst an empty player list.
    const ProgramRoster roster = load_roster_with_ratings(*save.conn, program_id, year);
    json::object out;
    out["program"] = serialize_directory_entry(roster.program);
    json::array players;
    for (const RosterPlayer& p : roster.players) players.push_back(serialize_roster_player(p));
    out["players"] = std::move(players);
    return out;
  });
}

json::value player_ratings(CommandCall& call) {
  return with_open_save(call.session, [](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const std::int64_t year = load_game_row(db).year;
    // The player columns must come first, because read_roster_player counts from column 0. The
    // alias keeps names such as id apart from those of the joined tables. Ending the order on
    // pl.id gives players of the same name a fixed order.
    SQLite::Statement query(db, "SELECT " + roster_player_columns("pl") +
                                    ", pr.id, pr.school, c.id, c.abbrev FROM players pl "
                                    "JOIN programs pr ON pr.id = pl.program_id "
                                    "JOIN conferences c ON c.id = pr.conference_id "
                                    "WHERE pl.status = 'rostered' "
                                    // Names with an inner capital (MacLeod) file by letter.
                                    "ORDER BY pl.last_name COLLATE NOCASE, pl.first_name, pl.id");
    json::array out;
    while (query.executeStep()) {
      json::object row = serialize_roster_player(read_roster_player(query, year));
      // The joined columns follow the 23 player columns, so they are 23 to 26 in the order of the
      // select above.
      row["program_id"] = column_i64(query, kRosterPlayerColumnCount);
      row["school"] = column_text(query, kRosterPlayerColumnCount + 1);
      row["conference_id"] = column_i64(query, kRosterPlayerColumnCount + 2);
      row["conference"] = column_text(query, kRosterPlayerColumnCount + 3);
      out.push_back(std::move(row));
    }
    return out;
  });
}

}  // namespace

void add_program_view_commands(CommandTable& table) {
  table.add({"list_programs", true, CommandThread::Pool, list_programs});
  table.add({"roster", true, CommandThread::Pool, roster});
  table.add({"player_ratings", true, CommandThread::Pool, player_ratings});
}

}  // namespace hm::app
