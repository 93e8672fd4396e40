// Loading the college careers that Mount Rushmore scores, from the save.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/position.hpp"
#include "engine/rushmore/rushmore_careers.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Every player-season with a program season behind it, of rostered and departed players:
// the closed years' stored lines, then the current year's box-line sums while it is not
// closed. Awards attach to the season of the same player, year and program. An unknown
// position is a damaged save.
engine::RushmoreCareers load_rushmore_careers(SQLite::Database& db);

// For the close of `year`, the latest year with seasons: the same careers but only of the
// players whose careers are over (departed, or seniors by then), the only ones
// select_rushmore_faces takes as of that year.
engine::RushmoreCareers load_finished_careers(SQLite::Database& db, std::int64_t year);

class KeptRushmore;

// The same, with the stored seasons before `year` taken from `kept` (the careers kept
// before the year's seasons were stored, still vouched for when the year's close began)
// and only the later ones read; the awards, program seasons and players are read as ever.
// Read whole as above when nothing is kept, or when what is kept holds a season of `year`
// or later or is not in the stored order.
engine::RushmoreCareers load_finished_careers(SQLite::Database& db, std::int64_t year, const KeptRushmore* kept);

// A rostered or departed player as the careers take him.
struct ListedPlayer {
  std::int64_t id = 0;
  std::int64_t hs_class = 0;
  engine::Position position = engine::Position::DH;
  bool departed = false;
};

// The rostered and departed players, as the loads above read them; an unknown position is
// a damaged save.
std::vector<ListedPlayer> load_listed_players(SQLite::Database& db);

// load_rushmore_careers of these players, as read from the same save.
engine::RushmoreCareers load_rushmore_careers(SQLite::Database& db, const std::vector<ListedPlayer>& players);

// load_finished_careers beside `kept`, of these players (read from the save before the
// close began: its steps before Mount Rushmore's change no player) instead of those read now.
engine::RushmoreCareers load_finished_careers(SQLite::Database& db, std::int64_t year, const KeptRushmore* kept,
                                              const std::vector<ListedPlayer>& players);

// The close's finished careers in two parts. Before the close (beside the postseason, or
// beside the close's first steps): the careers finished as of `year` with their seasons of
// the years before it.
struct EarlierCareers {
  std::int64_t year = 0;
  engine::RushmoreCareers careers;
};

// From `kept` (careers of the seasons before `year`) and `players`, with the awards and
// program seasons read from `db`: none when what is kept holds a season of `year` or later
// or is not in the stored order, or the save holds a live year's lines.
std::optional<EarlierCareers> load_earlier_careers(SQLite::Database& db, std::int64_t year, const KeptRushmore& kept,
                                                   const std::vector<ListedPlayer>& players);

// At the close of earlier.year, on the save the earlier careers were read from as the close
// changes it (its steps before Mount Rushmore's write only the year's own rows): the year's
// seasons added, with its awards and program seasons read now, and every season in the
// stored order. With earlier.careers.players, what load_finished_careers reads at that
// point. None when the save holds a live year's lines.
struct FinishedSeasons {
  std::vector<engine::RushmoreSeason> added;  // the year's
  std::vector<const engine::RushmoreSeason*> rows;  // into the earlier careers' and `added`
};
std::optional<FinishedSeasons> add_year_seasons(SQLite::Database& db, EarlierCareers& earlier);

// The latest closed season, or none before the first close.
std::optional<std::int64_t> latest_season_year(SQLite::Database& db);

}  // namespace hm::app
