// The offseason's commands: the development report, the position board and relisting,
// and releasing players in roster turnover.
#include <string>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/offseason/development_report.hpp"
#include "app/offseason/position_board.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/stored_texts.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Loads the game row and the board afresh, so relist_player can answer with the board as it stands
// after its change.
json::value user_board(SQLite::Database& db) {
  const GameRow row = load_game_row(db);
  return serialize_position_board(build_position_board(db, require_user_program(row), row.year));
}

json::value position_board(CommandCall& call) {
  return with_open_save(call.session, [&](OpenSave& save) -> json::value { return user_board(*save.conn); });
}

// Moves the player to `to`, remembering where he was when the preseason opened; moving him
// back there forgets it.
void relist(SQLite::Database& db, std::int64_t player_id, std::int64_t year, engine::Position from,
            engine::Position to) {
  // The record of the move and the new position are committed together. from_position is written
  // once, at the year's first move: SP to RP stores SP, going back to SP deletes the row, and a
  // hitter moved twice keeps the place he first left. `to` must differ from `from`, or a first
  // call would record a move that never happened.
  Transaction tx(db);
  const std::optional<std::string> change = load_position_change(db, player_id, year);
  if (!change) {
    SQLite::Statement insert(db, "INSERT INTO position_changes (player_id, year, from_position) VALUES (?1, ?2, ?3)");
    insert.bind(1, player_id);
    insert.bind(2, year);
    insert.bind(3, std::string(engine::position_code(from)));
    insert.exec();
  } else if (*change == engine::position_code(to)) {
    SQLite::Statement remove(db, "DELETE FROM position_changes WHERE player_id = ?1 AND year = ?2");
    remove.bind(1, player_id);
    remove.bind(2, year);
    remove.exec();
  }
  SQLite::Statement update(db, "UPDATE players SET position = ?1 WHERE id = ?2");
  update.bind(1, std::string(engine::position_code(to)));
  update.bind(2, player_id);
  update.exec();
  tx.commit();
}

json::value relist_player(CommandCall& call) {
  const std::int64_t player_id = call.args.i64("playerId");
  const std::string requested = call.args.text("position");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const GameRow row = load_game_row(db);
    const std::optional<engine::Position> to = engine::position_from_code(requested);
    if (!to) throw AppError::fixed("no such position");
    if (row.phase != engine::Phase::preseason) throw AppError::fixed("positions change in the preseason");
    const std::int64_t program = require_user_program(row);

    SQLite::Statement player(
        db, "SELECT position, hs_class FROM players WHERE id = ?1 AND program_id = ?2 AND status = 'rostered'");
    player.bind(1, player_id);
    player.bind(2, program);
    if (!player.executeStep()) throw AppError::fixed("that player isn't on your roster");
    // A signee already counts as rostered, so the query above finds him; his hs_class equal to the
    // current year is what tells him apart.
    if (column_i64(player, 1) == row.year) throw AppError::fixed("signees arrive next season");
    const engine::Position from = stored_position(column_text(player, 0));
    // This check and the next keep a player on his side, pitcher or hitter. The development report
    // parses stored ratings by that side, so a player who crossed over would have his read as the
    // other kind.
    if (engine::is_pitcher_position(from) && !engine::is_pitcher_position(*to)) {
      throw AppError::fixed("pitchers move between SP and RP");
    }
    if (!engine::is_pitcher_position(from) && engine::is_pitcher_position(*to)) {
      throw AppError::fixed("hitters can't move to the mound");
    }
    if (was_trained_this_year(db, player_id, row.year)) {
      throw AppError::fixed("he's already been trained at his position this preseason");
    }
    // Asking for the position he already holds writes nothing and still returns the board.
    if (*to != from) relist(db, player_id, row.year, from, *to);
    return user_board(db);
  });
}

json::value release_player(CommandCall& call) {
  const std::int64_t player_id = call.args.i64("playerId");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const GameRow row = load_game_row(db);
    if (row.phase != engine::Phase::roster_attrition) {
      throw AppError::fixed("players can only be released during roster turnover");
    }
    // The WHERE clause checks the roster and the update changes it in one statement. The player's
    // row stays, with a new status, so releasing him a second time matches nothing and ends in the
    // roster error.
    SQLite::Statement release(
        db, "UPDATE players SET status = 'departed' WHERE id = ?1 AND program_id = ?2 AND status = 'rostered'");
    release.bind(1, player_id);
    if (row.user_program_id) {
      release.bind(2, *row.user_program_id);
    } else {
      // Binds NULL. In SQL program_id = NULL is never true, so without a user program no row
      // changes and the count below is 0.
      release.bind(2);
    }
    if (release.exec() == 0) throw AppError::fixed("that player isn't on your roster");
    return nullptr;
  });
}

// The program comes from the call's argument, not from the game row as in the other commands here,
// so the report isn't tied to the user's own program. An id that matches no rows gives an empty
// player list and a null program.
json::value development_report_command(CommandCall& call) {
  const std::int64_t program_id = call.args.i64("programId");
  return with_open_save(call.session,
                        [&](OpenSave& save) -> json::value { return development_report(*save.conn, program_id); });
}

}  // namespace

// The handlers have internal linkage, so this table is how the rest of the program reaches them; a
// new offseason command here needs its own entry.
void register_offseason_commands(CommandTable& table) {
  table.add({"development_report", true, CommandThread::Pool, development_report_command});
  table.add({"position_board", true, CommandThread::Pool, position_board});
  table.add({"relist_player", true, CommandThread::Pool, relist_player});
  table.add({"release_player", true, CommandThread::Pool, release_player});
}

}  // namespace hm::app
