/*
 * Puts the user in charge of a program by rewriting its existing head coach's row with the given
 * name and ratings, then pointing the game row at that program. The rating split and the names are
 * checked before the transaction opens. The remaining checks run inside it, ahead of the first
 * update, and the new game state is built after the commit and returned.
 */
#include <string>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/game_state/game_state.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/columns.hpp"
#include "app/season_state/head_coach.hpp"
#include "app/world/roster_with_ratings.hpp"
#include "app/world/world_commands.hpp"
#include "engine/universe/unicode_text.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

constexpr std::int32_t kSplitPoints = 100;
constexpr std::int32_t kMinRating = 1;
constexpr std::int32_t kMaxRating = 50;

bool program_exists(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement query(db, "SELECT EXISTS (SELECT 1 FROM programs WHERE id = ?1)");
  query.bind(1, program_id);
  // SELECT EXISTS gives exactly one row, 0 or 1, so the step's result needs no check.
  query.executeStep();
  return column_i64(query, 0) != 0;
}

// A null user_program_id means no program has been chosen yet; a missing game row throws instead
// of reading as unchosen.
bool has_user_program(SQLite::Database& db) {
  SQLite::Statement query(db, "SELECT user_program_id FROM game WHERE id = 1");
  if (!query.executeStep()) throw SQLite::Exception(kNoRowsText);
  return column_optional_i64(query, 0).has_value();
}

json::value choose_program(CommandCall& call) {
  const std::int64_t program_id = call.args.i64("programId");
  const std::string first_arg = call.args.text("firstName");
  const std::string last_arg = call.args.text("lastName");
  const std::int32_t recruiting = call.args.i32("recruiting");
  const std::int32_t scouting = call.args.i32("scouting");
  const std::int32_t development = call.args.i32("development");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    if (!is_valid_coach_split(recruiting, scouting, development)) {
      throw AppError::fixed("split all 100 points, 50 at most on any one rating");
    }
    // Trimmed before the empty check, so a name made only of spaces counts as missing.
    const std::string first(engine::trim_unicode(first_arg));
    const std::string last(engine::trim_unicode(last_arg));
    if (first.empty() || last.empty()) throw AppError::coach_name_missing();

    SQLite::Database& db = *save.conn;
    Transaction tx(db);
    if (has_user_program(db)) throw AppError::program_already_chosen();
    if (!program_exists(db, program_id)) throw AppError::fixed(kNoSuchProgram);
    const std::optional<std::int64_t> coach = find_head_coach(db, program_id);
    if (!coach) throw AppError::damaged("program " + std::to_string(program_id) + " has no head coach");

    // The coach keeps his row id, so whatever refers to it still holds. The hire year and prestige
    // are taken from the save as it stands now, as if he were hired today.
    SQLite::Statement take_over(db,
                                "UPDATE coaches SET first_name = ?1, last_name = ?2, salary = 0, "
                                "hired_year = (SELECT year FROM game WHERE id = 1), "
                                "hire_prestige = (SELECT prestige FROM programs WHERE id = ?3) WHERE id = ?4");
    take_over.bind(1, first);
    take_over.bind(2, last);
    take_over.bind(3, program_id);
    take_over.bind(4, *coach);
    take_over.exec();
    SQLite::Statement ratings(db, "UPDATE coaches SET recruiting = ?1, scouting = ?2, development = ?3 WHERE id = ?4");
    ratings.bind(1, recruiting);
    ratings.bind(2, scouting);
    ratings.bind(3, development);
    ratings.bind(4, *coach);
    ratings.exec();
    // This is the value has_user_program tests, so once committed a second choice is refused.
    SQLite::Statement game(db, "UPDATE game SET user_program_id = ?1 WHERE id = 1");
    game.bind(1, program_id);
    game.exec();
    tx.commit();
    return build_game_state(db, save.id);
  });
}

}  // namespace

// 50, 30, 20 passes; 60, 20, 20 breaks the maximum and 50, 50, 0 the minimum. Checking each rating
// first also keeps the sum at 150 or less, so huge inputs cannot overflow it.
bool is_valid_coach_split(std::int32_t recruiting, std::int32_t scouting, std::int32_t development) {
  for (std::int32_t r : {recruiting, scouting, development}) {
    if (r < kMinRating || r > kMaxRating) return false;
  }
  return recruiting + scouting + development == kSplitPoints;
}

void add_choose_program_command(CommandTable& table) {
  table.add({"choose_program", true, CommandThread::Pool, choose_program});
}

}  // namespace hm::app
