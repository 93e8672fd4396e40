// The season preview of the user's program: poll places, power and units ranked, last
// season, the schedule in series with win chances, the projection, the projected
// conference table, the roster sections and a few sentences of outlook.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/history/season_rows.hpp"
#include "app/preview/preview_roster.hpp"
#include "engine/preview/season_projection.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct UnitRow {
  std::string_view label;  // "Lineup", "Defense", "Rotation", "Bullpen"
  double value = 0.0;
  std::uint32_t national = 0;
  std::uint32_t conference = 0;
  std::optional<double> last;  // as frozen in last year's poll

  bool operator==(const UnitRow&) const = default;
};

struct ConferenceTableRow {
  std::int64_t program_id = 0;
  std::string school;
  std::optional<std::uint32_t> poll_rank;  // 1-25 only
  double power = 0.0;
  double wins = 0.0;
  double losses = 0.0;
  double conf_wins = 0.0;
  double conf_losses = 0.0;
  double conf_title = 0.0;
  double field = 0.0;

  bool operator==(const ConferenceTableRow&) const = default;
};

using SeriesRecord = std::pair<std::uint32_t, std::uint32_t>;

// Consecutive games in one week against one opponent at one site.
struct ScheduleSeries {
  std::uint32_t week = 0;
  std::vector<std::string_view> days;  // weekday labels, one per game
  std::int64_t opponent_id = 0;
  std::string opponent;
  bool home = false;
  bool conference = false;
  std::optional<std::uint32_t> poll_rank;  // the opponent's, 1-25 only
  double power = 0.0;                      // the opponent's
  double win_prob = 0.0;                   // mean of the user's chances
  double expected_wins = 0.0;
  std::optional<SeriesRecord> record;  // of the games played so far

  bool operator==(const ScheduleSeries&) const = default;
};

struct SeasonPreview {
  std::int64_t year = 0;
  std::string school;
  std::string conference;  // abbreviation
  std::optional<std::uint32_t> poll_rank;  // any rank
  std::uint32_t conf_poll_rank = 0;
  std::uint32_t conf_size = 0;
  double power = 0.0;
  std::uint32_t power_rank = 0;
  std::vector<UnitRow> units;
  engine::SeasonProjection projection;
  std::vector<ConferenceTableRow> conference_table;
  std::optional<SeasonRow> last;
  std::optional<SeriesRecord> last_regular;
  std::optional<std::uint32_t> last_poll_rank;
  std::vector<ScheduleSeries> schedule;
  std::uint32_t sos_rank = 0;
  std::uint32_t home_games = 0;
  std::uint32_t away_games = 0;
  std::uint32_t ranked_series = 0;
  RosterSections roster;
  std::vector<std::string> outlook;
};

class KeptProjections;

// The current year's preview of the program, in any phase; "no roster" when the program
// has no team strength. Reads only; projects the season unless `kept` holds the projection
// of the same state.
SeasonPreview build_season_preview(SQLite::Database& db, std::int64_t user_program,
                                   KeptProjections* kept = nullptr);

}  // namespace hm::app
