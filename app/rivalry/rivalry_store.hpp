// Rivalry heat kept in the save: the stored pairs, one season's games and conference top
// two read back from its rows, and the rivalries list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/rivalry/rivalry_heat.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// The first closed season's year; none before any season has closed.
std::optional<std::int64_t> first_season_year(SQLite::Database& db);

// Every stored pair of `rivalry_heat`.
engine::Running load_rivalry_heat(SQLite::Database& db);

struct SeasonMeetings {
  std::vector<engine::RivalryGame> games;         // calendar order
  std::vector<engine::ConferenceTopTwo> top_two;  // ascending conference
};

// The year's played games and conference top-two pairs, from the stored rows of that year only.
SeasonMeetings rivalry_heat_for_season(SQLite::Database& db, std::int64_t year);

// Upserts the given pairs' entries of `running`; each pair must have one.
void save_rivalry_heat(SQLite::Database& db, const engine::Running& running,
                       const std::vector<engine::ProgramPair>& pairs);

// Makes `rivalries` hold exactly these rows; a new pair gets `since` = year, a kept one keeps its own.
void rebuild_rivalries(SQLite::Database& db, std::int64_t year, const std::vector<engine::PairHeat>& rivalries);

}  // namespace hm::app
