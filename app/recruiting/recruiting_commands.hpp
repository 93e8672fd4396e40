// The recruiting commands, registered by area.
#pragma once

#include "app/lib/command_table.hpp"

namespace hm::app {

// Each of these adds its own area's commands to the given table; register_recruiting_commands
// calls all seven in the order declared here.
void add_pitch_commands(CommandTable& table);
void add_scout_command(CommandTable& table);
void add_board_commands(CommandTable& table);
void add_recruiting_state_command(CommandTable& table);
void add_class_rankings_command(CommandTable& table);
void add_signing_commands(CommandTable& table);
void add_week_commands(CommandTable& table);

}  // namespace hm::app
