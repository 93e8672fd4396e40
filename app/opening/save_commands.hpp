// The save-file commands, registered by register_save_commands.
#pragma once

namespace hm::app {

class CommandTable;

void register_save_commands(CommandTable& table);

// The groups it is made of, one file each.
void add_open_save_commands(CommandTable& table);    // open_save, game_state, close_save, delete_save
void add_create_save_command(CommandTable& table);   // create_save
void add_save_list_commands(CommandTable& table);    // list_saves, career_pennants

}  // namespace hm::app
