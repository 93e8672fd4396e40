// The standings area's commands, added to the table by register_standings_commands.
#pragma once

namespace hm::app {

class CommandTable;

void register_standings_commands(CommandTable& table);

// The parts, one file each.
void add_standings_command(CommandTable& table);
void add_rpi_moves_command(CommandTable& table);
void add_preseason_poll_command(CommandTable& table);

}  // namespace hm::app
