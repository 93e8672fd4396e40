/*
 * Gives the program that a budget decision applies to, or throws when the phase does not allow
 * one.
 */
#include "app/budget/budget_guard.hpp"

#include "app/lib/app_error.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

std::int64_t budget_phase_program(const GameRow& row) {
  if (row.phase != engine::Phase::program_investment) {
    throw AppError::fixed("budget decisions are made in the budget phase");
  }
  return require_user_program(row);
}

}  // namespace hm::app
