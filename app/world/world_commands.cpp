/*
 * Fills the command table by calling each group's add function in turn.
 */
#include "app/world/world_commands.hpp"

namespace hm::app {

void register_world_commands(CommandTable& table) {
  add_program_view_commands(table);
  add_program_preview_command(table);
  add_choose_program_command(table);
}

}  // namespace hm::app
