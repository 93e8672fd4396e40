/*
 * Adds the odds and season preview commands to one table.
 */
#include "app/preview/preview_commands.hpp"

namespace hm::app {

void register_preview_commands(CommandTable& table) {
  add_standings_odds_command(table);
  add_season_preview_command(table);
}

}  // namespace hm::app
