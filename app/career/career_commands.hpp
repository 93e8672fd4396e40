// The coaching career area's commands, added to the table by register_career_commands.
#pragma once

namespace hm::app {

class CommandTable;

void add_coach_points_commands(CommandTable& table);
void add_career_view_commands(CommandTable& table);
void add_accept_offer_command(CommandTable& table);

void register_career_commands(CommandTable& table);

}  // namespace hm::app
