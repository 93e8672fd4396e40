/*
 * Registers the recruiting area's commands in one table by calling each area's add function in
 * turn.
 */
#include "app/recruiting/recruiting_commands.hpp"

namespace hm::app {

void register_recruiting_commands(CommandTable& table) {
  add_pitch_commands(table);
  add_scout_command(table);
  add_board_commands(table);
  add_recruiting_state_command(table);
  add_class_rankings_command(table);
  add_signing_commands(table);
  add_week_commands(table);
}

}  // namespace hm::app
