/*
 * Registers the season area's commands by handing one table to each part's add function.
 */
#include "app/season/season_commands.hpp"

namespace hm::app {

void register_season_commands(CommandTable& table) {
  add_advance_command(table);
  add_sim_command(table);
  add_schedule_command(table);
  add_swap_commands(table);
  add_season_view_commands(table);
}

}  // namespace hm::app
