// Everything the Game Day screen shows of the user's game today: both teams with every
// player who can take part, the state of play with the user's options, and before the
// first pitch the starter and lineup choices. Built anew on every call, read-only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/lineup/pregame_sides.hpp"
#include "app/game_state/todays_game.hpp"
#include "app/lineup/lineup_card.hpp"
#include "app/stats/team_season_lines.hpp"
#include "engine/colors.hpp"
#include "engine/sim/staff/manager_options.hpp"

namespace hm::app {

struct ViewTeam {
  std::int64_t program_id = 0;
  std::string school;
  std::string nickname;
  engine::Colors colors;
  std::uint32_t w = 0;  // among the year's played games
  std::uint32_t l = 0;
};

// A hitter carries condition; a pitcher readiness and limit.
struct ViewPlayer {
  std::string name;      // first and last name
  std::string last;
  std::string face_key;  // id|name|hometown, state
  std::string_view class_year = "--";
  engine::Position listed = engine::Position::DH;
  engine::Hand hand = engine::Hand::R;  // bats or throws
  std::vector<std::int32_t> ratings;    // 8 hitting or 5 pitching, whole points
  std::vector<std::int32_t> ovr;        // C to DH, or as starter and in relief
  std::optional<std::uint8_t> condition;
  std::optional<engine::Readiness> readiness;
  std::optional<std::uint32_t> limit;
  // With his program this year, when he has one.
  std::optional<HitterSeasonLine> batting;
  std::optional<PitcherSeasonLine> pitching;
};

// Players by id, in the order they were first put.
class ViewPlayers {
 public:
  // Replaces a player already held, keeping his place.
  void put(std::int64_t id, ViewPlayer player);
  ViewPlayer* find(std::int64_t id);
  const std::vector<std::pair<std::int64_t, ViewPlayer>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::int64_t, ViewPlayer>> entries_;
  std::unordered_map<std::int64_t, std::size_t> index_;
};

struct GameView {
  std::int64_t game_id = 0;
  bool started = false;  // false only before the first pitch
  std::string stage;
  std::int32_t week = 1;
  std::string_view weekday;
  std::uint8_t user_side = 0;
  std::array<ViewTeam, 2> teams;  // away, home
  ViewPlayers players;
  engine::ManagerOptions state;  // copied from the replay
  // Before the first pitch only; empty otherwise.
  std::vector<std::int64_t> starters;
  std::vector<Slot> card;
  std::vector<engine::PlayerOdds> start_odds;
  std::vector<engine::PlayerOdds> bat_odds;
};

// `sides` are the game's Sides (the stored ones once started, the pregame ones with the
// user's pick before), `state` the replay's stop. "choose a program first" without a user
// program; read errors pass through.
GameView build_game_view(SQLite::Database& db, const GameRow& row, const TodayGame& game,
                         const SidePair& sides, const engine::ManagerOptions& state,
                         bool started);

}  // namespace hm::app
