// Rivalry heat: what two programs have meant to each other, season by season, and the
// pairs hot enough to be rivalries. Pure rules; a pair is always (lower id, higher id).
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace hm::engine {

enum class GameStage : std::uint8_t { regular, conference, regional, super, cws, final };

using ProgramPair = std::pair<std::int64_t, std::int64_t>;

struct PairRunning {
  double weight = 0.0;  // heat before the balance factor, in base-year units
  std::uint32_t meetings = 0;
  std::uint32_t a_wins = 0;  // won by the pair's lower id
};

using Running = std::map<ProgramPair, PairRunning>;

struct RivalryGame {
  std::int64_t year = 0;
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  std::uint32_t home_runs = 0;
  std::uint32_t away_runs = 0;
  std::uint32_t innings = 9;
  GameStage stage = GameStage::regular;
  bool elimination = false;    // a postseason game that was the loser's last
  bool both_in_field = false;  // both programs reached the national tournament
};

struct ConferenceTopTwo {
  std::int64_t year = 0;
  std::int64_t first = 0;
  std::int64_t second = 0;
};

struct PairHeat {
  std::int64_t program_a = 0;
  std::int64_t program_b = 0;
  double heat = 0.0;
  std::uint32_t meetings = 0;
  std::uint32_t a_wins = 0;
};

inline constexpr double kRivalryMinHeat = 20.0;
inline constexpr std::uint32_t kRivalryMinMeetings = 6;

// 0.9^(base_year - year): what a contribution of `year` weighs in base-year units.
double season_factor(std::int32_t base_year, std::int32_t year);

// The heat one game adds before the season factor.
double game_heat(const RivalryGame& game);

// 1 - |2 a_wins - meetings| / meetings; 0.25 when there are no meetings.
double series_balance(std::uint32_t meetings, std::uint32_t a_wins);

// Adds one closed season to `running`; returns the pairs whose entry changed, ascending.
std::vector<ProgramPair> rivalry_heat_pairs(Running& running, std::int32_t base_year, std::int32_t year,
                                            std::vector<RivalryGame> games, std::vector<ConferenceTopTwo> top_two);

// Every pair's heat as of `year`, ascending.
std::vector<PairHeat> rivalry_weights(const Running& running, std::int32_t base_year, std::int32_t year);

// The pairs that either program counts among its two hottest qualifying pairs, ascending.
std::vector<PairHeat> pick_rivalries(const std::vector<PairHeat>& heats);

}  // namespace hm::engine
