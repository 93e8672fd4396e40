/*
 * Fills the command table by calling one registration function per area, then marks by name the
 * commands that only read. The functions are declared here and not taken from headers, so this is
 * the place that ties the areas together. The marking comes last, once each area has added its
 * commands.
 */
#include "app/lib/command_table.hpp"

namespace hm::app {

// Each area registers its commands here, in the order of the areas.
void register_app_commands(CommandTable& table);
// A new area needs two entries here, a declaration in this list and a call below. A declaration
// without its call still compiles, but the area's commands never reach the table. A call without a
// definition elsewhere fails at link time.
void register_crash_commands(CommandTable& table);
void register_settings_commands(CommandTable& table);
void register_achievement_commands(CommandTable& table);
void register_universe_commands(CommandTable& table);
void register_rules_commands(CommandTable& table);
void register_season_commands(CommandTable& table);
void register_save_commands(CommandTable& table);
void register_world_commands(CommandTable& table);
void register_promotion_commands(CommandTable& table);
void register_recruiting_commands(CommandTable& table);
void register_standings_commands(CommandTable& table);
void register_award_commands(CommandTable& table);
void register_offseason_commands(CommandTable& table);
void register_training_commands(CommandTable& table);
void register_gameday_commands(CommandTable& table);
void register_budget_commands(CommandTable& table);
void register_history_commands(CommandTable& table);
void register_records_commands(CommandTable& table);
void register_lineup_commands(CommandTable& table);
void register_preview_commands(CommandTable& table);
void register_profile_commands(CommandTable& table);
void register_rushmore_commands(CommandTable& table);
void register_career_commands(CommandTable& table);
void register_team_stats_commands(CommandTable& table);
void register_rivalry_commands(CommandTable& table);
void register_week_report_commands(CommandTable& table);

// The calls run in the same order as the declarations, with no condition around any of them; an
// area that has optional commands decides that inside its own function, as the test commands do.
// An exception from one area leaves the later ones unregistered and the read list unmarked.
void register_all_commands(CommandTable& table) {
  register_app_commands(table);
  register_crash_commands(table);
  register_settings_commands(table);
  register_achievement_commands(table);
  register_universe_commands(table);
  register_rules_commands(table);
  register_season_commands(table);
  register_save_commands(table);
  register_world_commands(table);
  register_promotion_commands(table);
  register_recruiting_commands(table);
  register_standings_commands(table);
  register_award_commands(table);
  register_offseason_commands(table);
  register_training_commands(table);
  register_gameday_commands(table);
  register_budget_commands(table);
  register_history_commands(table);
  register_records_commands(table);
  register_lineup_commands(table);
  register_preview_commands(table);
  register_profile_commands(table);
  register_rushmore_commands(table);
  register_career_commands(table);
  register_team_stats_commands(table);
  register_rivalry_commands(table);
  // The list after this call goes by plain strings, which the compiler can't check against the
  // registered names. When a command is renamed, its entry there has to be renamed too, and when a
  // reading command starts to write, its entry has to go.
  register_week_report_commands(table);

  // The commands that never write the save: they run beside each other on read-only
  // connections. A command that may write, even lazily, stays off this list
  // (tests/app/lib/read_commands_test.cpp runs each of these on a read-only connection).
  table.mark_reads({
      "game_state", "awards", "program_honors", "history_timeline", "leaders", "leaderboard", "rivals",
      "rivalry_series", "conference_summary", "program_history", "season_review", "conference_history",
      "program_ledger", "records_meta", "training", "home_week", "national_games", "box_score",
      "game_preview", "brackets", "schedule", "week_notes", "player_profile",
      "player_history", "hometown_map", "program_preview", "list_programs", "roster", "player_ratings",
      "lineup", "evaluation", "coaching_career", "coach_history", "mandate", "recruiting_week_report",
      "recruits", "recruit_shortlist", "recruit", "class_rankings", "recruiting_state", "coach_market", "budget",
      "preseason_poll", "rpi_moves", "standings", "rushmore", "rushmore_candidates", "rushmore_carvings",
      "development_report", "position_board", "team_ranks", "league_team_stats", "team_stats",
      "league_rules", "season_preview", "promotions",
  });
}

}  // namespace hm::app
