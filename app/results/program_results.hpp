// One program's season cut into days and weeks: played games, counts, streaks, the series of
// a week with their verdicts and headlines, and the next week of games.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/games/program_schedule.hpp"

namespace hm::app {

using GameRefs = std::vector<std::reference_wrapper<const ProgramGame>>;

struct SeriesGame {
  std::int64_t game_id = 0;
  std::string_view weekday;
  std::uint32_t runs_for = 0;
  std::uint32_t runs_against = 0;
};

struct WeekSeries {
  std::int32_t week = 0;
  std::int64_t opponent_id = 0;
  std::string opponent;
  bool home = false;
  bool conference = false;
  bool rival = false;
  std::vector<SeriesGame> games;
  std::optional<std::string> verdict;  // only for two games or more
};

struct NextGame {
  std::int32_t week = 0;
  std::string_view weekday;
  std::int64_t opponent_id = 0;
  std::string opponent;
  bool home = false;
  bool conference = false;
};

// Equal runs are not a win.
bool game_won(const ProgramGame& g);

// Regular-season games with a score, in list order.
GameRefs played_regular_games(const std::vector<ProgramGame>& games);
// Played games with start <= day < end.
GameRefs games_between_days(const GameRefs& played, std::int32_t start, std::int32_t end);
GameRefs games_before_day(const GameRefs& played, std::int32_t end);

std::uint32_t count_wins(const GameRefs& games);
std::uint32_t count_losses(const GameRefs& games);
std::uint32_t count_conference_wins(const GameRefs& games);
std::uint32_t count_conference_losses(const GameRefs& games);

// Length of the run of equal results ending at the last game: positive for wins, negative
// for losses, 0 without games.
std::int32_t current_streak(const GameRefs& games);

// Consecutive games of one week against one opponent form a series.
std::vector<WeekSeries> group_week_series(const GameRefs& games);
std::string series_verdict(const WeekSeries& series);
// The series of two games or more with the most games, the later one on ties.
const WeekSeries* longest_week_series(const std::vector<WeekSeries>& series);
std::string series_headline(const WeekSeries& series);

// The lowest week of an unplayed regular-season game on or after the day.
std::optional<std::int32_t> next_regular_week(const std::vector<ProgramGame>& games, std::int32_t day);
std::vector<NextGame> next_week_games(const std::vector<ProgramGame>& games, std::int32_t week);

}  // namespace hm::app
