// The lines the leader boards rank: every player-season of the span in the scope (stored
// values for closed seasons, values worked out for the live one), with playing-time
// minimums from the team's games, or careers summed within the scope.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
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

// Each program's current conference, none for a program outside every conference.
using ProgramConferences = std::unordered_map<std::int64_t, std::optional<std::int64_t>>;
ProgramConferences load_program_conferences(SQLite::Database& db);

// A conference scope holds the programs now in that conference.
bool in_scope(const engine::Scope& scope, std::int64_t program_id, const ProgramConferences& conference_of);

struct PairHash {
  std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const {
    return std::hash<std::int64_t>()(k.first * 1000003 ^ k.second);
  }
};
// Games per (program, year).
using TeamGames = std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::uint32_t, PairHash>;

// Adds a season to a career line; the first season added (`fresh`) sets the player, the
// program, the years and the career minimums.
void add_to_career(engine::LeaderLine& career, const SeasonLine& season, bool fresh);

// One career line per player: counts, fip_base and values summed in the order the seasons
// are added; the first season added sets the program and years, and the latest season
// (the later added between equal years) the program.
class CareerSums {
 public:
  void add(const SeasonLine& season);
  // Starts a player's career from sums made earlier, to add later seasons to.
  void seed(const engine::LeaderLine& career);
  std::vector<engine::LeaderLine> lines() const;  // by player id

 private:
  std::map<std::int64_t, engine::LeaderLine> by_player_;
};

// The live season of `current_year` while it is not closed: its players' lines summed from
// the box lines in (player, program) order, valued against the year's league so far, with
// fip_base; and the games each program has played (w + l of its seasons row when the year
// has season rows already). Nothing once the year is closed. With `program`, only that
// program's lines, for a year without stored seasons yet.
struct LiveSeason {
  std::vector<SeasonLine> lines;
  TeamGames games;
};
LiveSeason load_live_season(SQLite::Database& db, std::int64_t current_year,
                            std::optional<std::int64_t> program = std::nullopt);

// The fallback without text; a text that is no position code is a damaged save.
engine::Position parse_position_column(const std::optional<std::string>& text,
                                       engine::Position fallback);

// Seasons (season, best_seasons) in the order read, or careers by player id. A conference
// scope takes the seasons of the programs now in that conference.
std::vector<engine::LeaderLine> load_leader_lines(SQLite::Database& db, const engine::Span& span,
                                                  const engine::Scope& scope,
                                                  std::int64_t current_year);

}  // namespace hm::app
