/*
 * Carries out an accepted invitation as a swap of two programs between two conferences. The phase,
 * the open invitation and the current conferences are all checked before anything is written. The
 * moves and the new invitation statuses then go through one transaction.
 */
#include "app/rivalry/accept_invite.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/run_statement.hpp"
#include "app/db/transaction.hpp"
#include "app/lib/app_error.hpp"
#include "app/rivalry/conference_moves.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

void accept_conference_invite(SQLite::Database& db, const GameRow& row, std::int64_t conference_id) {
  if (row.phase != engine::Phase::postseason_wrap) throw AppError::fixed("invites are taken during Season Review");
  const std::int64_t program = require_user_program(row);

  SQLite::Statement invite(db,
                           "SELECT from_conference_id, swap_id FROM conference_invites\n"
                           "WHERE year = ?1 AND program_id = ?2 AND conference_id = ?3 AND status = 'open'");
  invite.bind(1, row.year);
  invite.bind(2, program);
  invite.bind(3, conference_id);
  // Accepting changes the status, so a second attempt at the same invitation ends here.
  if (!invite.executeStep()) throw AppError::fixed("that invite isn't open");
  const std::int64_t from = column_i64(invite, 0);
  const std::int64_t swap = column_i64(invite, 1);
  // Both programs must still be where the invitation recorded them. Otherwise the swap would put
  // one of them into a conference that the other has not left.
  if (current_conference_of_program(db, program) != from || current_conference_of_program(db, swap) != conference_id) {
    throw AppError::fixed("the league has changed since that invite");
  }

  Transaction tx(db);
  SQLite::Statement move(db, "UPDATE programs SET conference_id = ?1 WHERE id = ?2");
  // One program enters each conference as the other leaves, so both keep their size.
  run_statement(move, conference_id, program);
  run_statement(move, from, swap);
  // A single update settles the year's open invitations: the row for the chosen conference becomes
  // accepted and the rest declined.
  SQLite::Statement settle(db,
                           "UPDATE conference_invites SET status = CASE WHEN conference_id = ?2 THEN 'accepted' ELSE "
                           "'declined' END\n"
                           "WHERE year = ?1 AND status = 'open'");
  run_statement(settle, row.year, conference_id);
  tx.commit();
}

}  // namespace hm::app
