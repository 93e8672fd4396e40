// The universe commands, registered by register_universe_commands. None needs an open save
// or takes the session lock.
#pragma once

namespace hm::app {

class CommandTable;

void register_universe_commands(CommandTable& table);

// The groups it is made of, one file each.
void add_universe_list_commands(CommandTable& table);    // list_universes, universe_detail
void add_universe_store_commands(CommandTable& table);   // save_universe, import_universe
void add_universe_folder_commands(CommandTable& table);  // show_universe_files, delete_universe,
                                                         // add_sample_universe

}  // namespace hm::app
