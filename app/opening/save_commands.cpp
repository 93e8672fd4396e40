/*
 * Fills one command table by passing it to each group in turn.
 */
#include "app/opening/save_commands.hpp"

namespace hm::app {

void register_save_commands(CommandTable& table) {
  add_create_save_command(table);
  add_open_save_commands(table);
  add_save_list_commands(table);
}

}  // namespace hm::app
