// The whole season history of the league: every closed season of every program, and every
// decided conference tournament. Read in the database's order; callers group and sort.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/history/season_outcome.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

// One program in one season as the history screens print it.
struct SeasonStanding {
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;  // abbreviation of the season's conference
  std::uint32_t w = 0, l = 0, conf_w = 0, conf_l = 0;
  std::optional<std::uint32_t> rpi_rank;
  engine::SeasonFinish finish = engine::SeasonFinish::none;
};

struct HistorySeason {
  SeasonStanding standing;
  engine::SeasonOutcome season;
  std::int64_t conference_id = 0;  // the season's own, or the program's when unset
};

struct ConferenceTournamentChampion {
  std::int64_t year = 0;
  std::int64_t conference_id = 0;
  std::int64_t champion_id = 0;
};

// A season whose conference has no row is left out; an unknown finish text reads as none.
std::vector<HistorySeason> load_history_seasons(SQLite::Database& db);
HistorySeason read_history_season(SQLite::Statement& row);

// The deciding bracket of each conference tournament once it has a champion: the final of
// two pods, or the one bracket of a single-bracket tournament; never a pod.
std::vector<ConferenceTournamentChampion> load_conference_tournament_champions(SQLite::Database& db);

}  // namespace hm::app
