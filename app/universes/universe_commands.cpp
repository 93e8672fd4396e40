/*
 * Fills the command table by calling the registration function of each group in turn.
 */
#include "app/universes/universe_commands.hpp"

namespace hm::app {

void register_universe_commands(CommandTable& table) {
  add_universe_list_commands(table);
  add_universe_store_commands(table);
  add_universe_folder_commands(table);
}

}  // namespace hm::app
