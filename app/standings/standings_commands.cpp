/*
 * Adds the standings, RPI moves and preseason poll commands to the given table.
 */
#include "app/standings/standings_commands.hpp"

namespace hm::app {

void register_standings_commands(CommandTable& table) {
  add_standings_command(table);
  add_rpi_moves_command(table);
  add_preseason_poll_command(table);
}

}  // namespace hm::app
