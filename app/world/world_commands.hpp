// The program directory, roster and program-choice commands, registered by
// register_world_commands. Each holds the session lock for its whole run.
#pragma once

#include <cstdint>

namespace hm::app {

class CommandTable;

void register_world_commands(CommandTable& table);

// The groups it is made of, one file each.
void add_program_view_commands(CommandTable& table);  // list_programs, roster, player_ratings
void add_program_preview_command(CommandTable& table);
void add_choose_program_command(CommandTable& table);

// The coach's split of his three ratings: each 1 to 50, 100 in all.
bool is_valid_coach_split(std::int32_t recruiting, std::int32_t scouting, std::int32_t development);

}  // namespace hm::app
