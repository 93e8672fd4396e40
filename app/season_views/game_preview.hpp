// One unplayed game of the current season before it is played: both teams' records, form,
// probable starters, the lineups the staffs would field with each hitter's season, their
// four units, the season's earlier meetings and the home team's chance to win.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/season_views/starter_line.hpp"
#include "engine/position.hpp"
#include "engine/preview/team_strength.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct PreviewHitter {
  std::int64_t player_id = 0;
  std::string name;
  engine::Position position = engine::Position::DH;  // where he plays in this lineup
  std::string bats;
  std::uint32_t pa = 0;
  double avg = 0;
  double ops = 0;
  std::uint32_t hr = 0;
};

struct PreviewTeam {
  std::int64_t program_id = 0;
  std::string school;
  std::uint32_t w = 0, l = 0, conf_w = 0, conf_l = 0;
  std::optional<std::uint32_t> rpi_rank;
  std::pair<std::uint32_t, std::uint32_t> last10;
  std::int32_t streak = 0;
  StarterLine starter;
  engine::TeamStrength units;
  std::vector<PreviewHitter> lineup;  // batting order
};

// A played game of the season between the two, from its home team's side.
struct Meeting {
  std::int64_t game_id = 0;
  std::int32_t week = 0;
  std::string_view weekday;
  std::string stage;
  std::int64_t home_id = 0;
  std::uint32_t home_runs = 0;
  std::uint32_t away_runs = 0;
};

struct GamePreview {
  std::int64_t id = 0;
  std::int32_t week = 0;
  std::string_view weekday;
  std::string stage;
  bool conference = false;
  bool rival = false;
  std::array<PreviewTeam, 2> teams;  // away, home
  double home_win = 0;
  std::vector<Meeting> meetings;  // by day, then id
};

// None for a played game. "that game isn't on this season's slate" for a game of another
// season or none; the pregame sides' errors pass through; a team missing from the
// standings is a damaged save.
std::optional<GamePreview> build_game_preview(SQLite::Database& db, std::int64_t game_id);

// Whether the pair is in `rivalries`, either way round.
bool is_rivalry(SQLite::Database& db, std::int64_t a, std::int64_t b);

// hits / at-bats and on-base plus slugging, 0 where a divisor is 0.
struct BattingRates {
  double avg = 0;
  double ops = 0;
};
BattingRates batting_rates(std::uint32_t ab, std::uint32_t h, std::uint32_t doubles,
                           std::uint32_t triples, std::uint32_t hr, std::uint32_t bb,
                           std::uint32_t hbp, std::uint32_t sf);

boost::json::value serialize_game_preview(const std::optional<GamePreview>& preview);

}  // namespace hm::app
