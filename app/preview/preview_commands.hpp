// The odds and preview commands, added to the table by register_preview_commands.
#pragma once

namespace hm::app {

class CommandTable;

void register_preview_commands(CommandTable& table);

// The parts, one file each.
void add_standings_odds_command(CommandTable& table);
void add_season_preview_command(CommandTable& table);

}  // namespace hm::app
