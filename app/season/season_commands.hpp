// The season area's commands, added to the table by register_season_commands.
#pragma once

namespace hm::app {

class CommandTable;

void register_season_commands(CommandTable& table);

// The parts, one file each.
void add_swap_commands(CommandTable& table);
void add_schedule_command(CommandTable& table);
void add_advance_command(CommandTable& table);
void add_sim_command(CommandTable& table);
void add_season_view_commands(CommandTable& table);

}  // namespace hm::app
