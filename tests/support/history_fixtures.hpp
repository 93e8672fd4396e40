// Closed seasons, rankings, brackets and final games written row by row into a save of the
// statistics fixture (programs 1 and 2 in conference 1 "AL", 3 and 4 in conference 2 "BE").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <SQLiteCpp/Database.h>

namespace hm::test {

struct SeasonFix {
  std::int64_t program = 0;
  std::int64_t year = 0;
  std::string finish = "none";
  std::optional<int> rpi{};
  int conf_rank = 2;
  int w = 30, l = 25, conf_w = 12, conf_l = 12;
  int prestige_before = 50, prestige_after = 50;
  std::optional<std::int64_t> conference{};  // NULL: the program's own
};
void add_season(SQLite::Database& db, const SeasonFix& s);

void add_preseason_rank(SQLite::Database& db, std::int64_t year, std::int64_t program, int rank);

// Returns the bracket's id.
std::int64_t add_bracket(SQLite::Database& db, std::int64_t year, const std::string& stage,
                         std::int64_t number, std::optional<std::int64_t> champion);

// A game of a bracket with its score (both NULL: unplayed).
void add_bracket_game(SQLite::Database& db, std::int64_t bracket, std::int64_t year,
                      const std::string& stage, std::int64_t home, std::int64_t away,
                      std::optional<int> home_runs, std::optional<int> away_runs);

// A stored player-season with the given counts (others 0) and WAR in thousandths.
struct PlayerSeasonFix {
  std::int64_t player = 0, year = 0, program = 0;
  int pa = 0, ab = 0, h = 0, hr = 0, bb = 0, so = 0;
  int p_outs = 0, p_er = 0, p_so = 0, p_w = 0;
  std::optional<int> war{};
};
void add_player_season(SQLite::Database& db, const PlayerSeasonFix& s);

void add_award(SQLite::Database& db, std::int64_t year, const std::string& kind,
               std::optional<std::int64_t> conference, std::int64_t player, std::int64_t program);

void add_season_best(SQLite::Database& db, std::int64_t year, const std::string& stat,
                     std::int64_t player, std::int64_t program, int value);

}  // namespace hm::test
