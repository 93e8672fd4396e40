// The lines the leader boards rank: every player-season of the span in the scope (stored
// values for closed seasons, values worked out for the live one), with playing-time
// minimums from the team's games, or careers summed within the scope.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/history/scope_span.hpp"
#include "engine/history/stat_boards.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// One player, one program, one year.
struct SeasonLine {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t year = 0;
  engine::PitchingLine pitching;
  engine::BattingLine batting;
  engine::PlayerValue value;
};

// Minimums of 2 plate appearances and 3 outs per team game, counting at least one game.
engine::LeaderLine to_leader_line(const SeasonLine& line, std::uint32_t team_games);

// The fallback without text; a text that is no position code is a damaged save.
engine::Position parse_position_column(const std::optional<std::string>& text,
                                       engine::Position fallback);

// Seasons (season, best_seasons) in the order read, or careers by player id. A conference
// scope takes the seasons of the programs now in that conference.
std::vector<engine::LeaderLine> load_leader_lines(SQLite::Database& db, const engine::Span& span,
                                                  const engine::Scope& scope,
                                                  std::int64_t current_year);

}  // namespace hm::app
