// train and training: the user's preseason training picks.
#include <string>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/stored_texts.hpp"
#include "app/training/development_factors.hpp"
#include "app/training/training_picks.hpp"
#include "engine/development/training_pick.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Makes one training pick and replies with the gain. Every check throws before the transaction
// opens, so a refused pick writes nothing.
json::value train(CommandCall& call) {
  const std::int64_t player_id = call.args.i64("playerId");
  const std::uint32_t rating = call.args.u32("rating");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const GameRow row = load_game_row(db);
    if (row.phase != engine::Phase::preseason) throw AppError::fixed("training picks are made in the preseason");
    const std::int64_t program = require_user_program(row);

    // One query covers an unknown id, a player of another program and one who is not rostered; all
    // three get the same message.
    SQLite::Statement player(db,
                             "SELECT position FROM players WHERE id = ?1 AND program_id = ?2 AND status = 'rostered'");
    player.bind(1, player_id);
    player.bind(2, program);
    if (!player.executeStep()) throw AppError::fixed("that player isn't on your roster");
    const engine::Position position = stored_position(column_text(player, 0));
    // Pitchers and hitters have their own rating lists, so the limit depends on the position. With
    // 8 names, indexes 0 to 7 pass. The check has to come before the index is turned into a label
    // below.
    if (rating >= engine::rating_column_names(engine::is_pitcher_position(position)).size()) {
      throw AppError::fixed("no such rating");
    }
    // A rating can be trained once per player and year; the label, not the index, is what is
    // looked up.
    if (has_trained_rating(db, player_id, row.year, engine::training_rating_label(position, rating))) {
      throw AppError::fixed("that rating has already been trained this preseason");
    }
    const TrainingAllowance allowance = training_allowance(db, program);
    // Picks already made are compared with the allowance: with 3 allowed, the third passes at a
    // count of 2 and the fourth is refused at 3.
    if (count_training_picks(db, program, row.year) >= allowance.picks) {
      throw AppError::fixed("no training picks left");
    }
    // Uses the staff rating just computed for the allowance, so both rest on the same reading of
    // the coaches.
    const DevelopmentFactors factors = program_development_factors(db, program, allowance.staff_rating);
    // The rating and its training row stand or fall together.
    Transaction tx(db);
    const std::int32_t gain = apply_training_pick(db, row, player_id, rating, factors.multipliers());
    tx.commit();
    return gain;
  });
}

// Lists the picks of the current year with the allowance beside them. It does not check the phase,
// so it answers outside the preseason as well.
json::value training(CommandCall& call) {
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const GameRow row = load_game_row(db);
    const std::int64_t program = require_user_program(row);
    const TrainingAllowance allowance = training_allowance(db, program);

    // The program is matched through the player's present row, so a pick follows its player: one
    // who no longer belongs to the program drops out of the list and of `used`.
    SQLite::Statement q(db,
                        "SELECT t.player_id, t.rating, t.gain FROM training t JOIN players p ON p.id = t.player_id\n"
                        "WHERE p.program_id = ?1 AND t.year = ?2 ORDER BY t.player_id, t.rating");
    q.bind(1, program);
    q.bind(2, row.year);
    json::array picks;
    while (q.executeStep()) {
      json::object pick;
      pick["player_id"] = column_i64(q, 0);
      pick["rating"] = column_text(q, 1);
      pick["gain"] = column_i64(q, 2);
      picks.push_back(std::move(pick));
    }
    json::object out;
    // The size has to be read before `picks` is moved into the reply two lines down.
    out["used"] = static_cast<std::int64_t>(picks.size());
    out["max"] = allowance.picks;
    out["picks"] = std::move(picks);
    return out;
  });
}

}  // namespace

// The replies differ in shape: `train` answers with a bare number, the gain, and `training` with
// an object of used, max and picks.
void register_training_commands(CommandTable& table) {
  table.add({"train", true, CommandThread::Pool, train});
  table.add({"training", true, CommandThread::Pool, training});
}

}  // namespace hm::app
