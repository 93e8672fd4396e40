// accept_offer: the user's coach takes one of his open offers.
#include "app/career/accept_offer.hpp"

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/career/career_commands.hpp"
#include "app/db/run_statement.hpp"
#include "app/db/transaction.hpp"
#include "app/game_state/game_state.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/season_state/head_coach.hpp"
#include "app/achievements/achievement_checker.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// EXISTS yields one row holding 0 or 1 even when nothing matches, so the step's result needs no
// test.
bool offer_open(SQLite::Database& db, std::int64_t year, std::int64_t program_id) {
  SQLite::Statement st(db,
                       "SELECT EXISTS (SELECT 1 FROM job_offers WHERE year = ?1 AND program_id = ?2 AND status = 'open')");
  st.bind(1, year);
  st.bind(2, program_id);
  st.executeStep();
  return column_i64(st, 0) != 0;
}

}  // namespace

void decline_open_invites(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db, "UPDATE conference_invites SET status = 'declined' WHERE year = ?1 AND status = 'open'");
  run_statement(st, year);
}

// Every refusal comes before the transaction opens, so a rejected offer writes nothing. The row
// passed in still names the old program afterwards; a caller that goes on must load it again.
void accept_job_offer(SQLite::Database& db, const GameRow& row, std::int64_t program_id) {
  if (row.phase != engine::Phase::postseason_wrap) throw AppError::fixed("offers are taken during Season Review");
  const std::int64_t old_program = require_user_program(row);
  if (!offer_open(db, row.year, program_id)) throw AppError::fixed("that offer isn't open");
  const std::optional<std::int64_t> coach = find_head_coach(db, old_program);
  if (!coach) throw AppError::damaged("your program has no head coach");

  Transaction tx(db);
  // The new program's prestige on the day of the move is stored as hire_prestige, which
  // read_hire_terms later returns beside the prestige of the day.
  const std::int64_t prestige = read_program_prestige(db, program_id);
  // His first season there is the next one.
  SQLite::Statement move(db, "UPDATE coaches SET program_id = ?1, hired_year = ?2, hire_prestige = ?3 WHERE id = ?4");
  // Taken in the review of 2030, the job has 2031 as its hire year.
  run_statement(move, program_id, row.year + 1, prestige, *coach);
  SQLite::Statement user(db, "UPDATE game SET user_program_id = ?1 WHERE id = 1");
  run_statement(user, program_id);
  SQLite::Statement cards(db, "DELETE FROM lineup_cards WHERE program_id IN (?1, ?2)");
  run_statement(cards, old_program, program_id);
  SQLite::Statement charts(db, "DELETE FROM depth_charts WHERE program_id IN (?1, ?2)");
  run_statement(charts, old_program, program_id);
  db.exec("DELETE FROM recruit_favorites");
  // One statement settles all open offers of the year: with three open, the chosen one becomes
  // accepted and the other two declined. Offers already closed keep their status.
  SQLite::Statement offers(db,
                           "UPDATE job_offers SET status = CASE WHEN program_id = ?2 THEN 'accepted' ELSE 'declined' "
                           "END\n"
                           "WHERE year = ?1 AND status = 'open'");
  run_statement(offers, row.year, program_id);
  // Done before the commit, so the invitations lapse together with the move.
  decline_open_invites(db, row.year);
  tx.commit();
}

void add_accept_offer_command(CommandTable& table) {
  table.add({"accept_offer", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program_id = call.args.i64("programId");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 SQLite::Database& db = *save.conn;
                 // The row is loaded right here so that the phase and program checks see the
                 // stored state. Achievements and the returned game state come after the move,
                 // because both have to reflect the new program.
                 accept_job_offer(db, load_game_row(db), program_id);
                 check_achievements(save);
                 return build_game_state(db, save.id);
               });
             }});
}

}  // namespace hm::app
