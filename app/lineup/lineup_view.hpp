// Everything the Lineup screen shows of one program: the card it plays with beside the
// staff's card, every rostered player with ratings, season lines and his condition or
// readiness on the day of the program's next game, who the rest lines sit in that game,
// and the expected weekly starts by rest line. Built anew on every call, read-only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/lineup/lineup_card.hpp"
#include "app/stats/team_season_lines.hpp"
#include "engine/sim/side.hpp"
#include "engine/staff/weekly_starts.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Ratings are shown rounded; condition is on the view's readiness day.
struct LineupHitter {
  std::int64_t player_id = 0;
  std::string name;
  engine::Position listed = engine::Position::DH;
  engine::Hand bats = engine::Hand::R;
  std::array<std::int32_t, 9> ovr_at{};    // C, 1B, 2B, SS, 3B, LF, CF, RF, DH
  std::array<std::int32_t, 4> batting{};   // contact, power, eye, speed
  std::array<std::int32_t, 4> fielding{};  // c_glove, if_glove, of_glove, arm
  std::optional<HitterSeasonLine> stats;
  std::vector<engine::FieldingLine> fielding_stats;
  std::uint8_t condition = 100;
};

struct LineupPitcher {
  std::int64_t player_id = 0;
  std::string name;
  engine::Position listed = engine::Position::SP;
  std::int32_t sp = 0;
  std::int32_t rp = 0;
  std::int32_t stamina = 0;
  std::array<std::int32_t, 5> pitching{};  // stamina, fastball, offspeed, control, iq
  std::optional<PitcherSeasonLine> stats;
  engine::Readiness readiness;
  std::uint32_t start_limit = 0;
  std::uint32_t relief_limit = 0;
};

// A starter of the card whom the rest lines take out of the next game.
struct Sit {
  std::int64_t player_id = 0;
  std::int64_t replaced_by = 0;
  engine::Position position = engine::Position::DH;  // of his batting slot
};

struct LineupView {
  bool custom = false;  // a saved card that passes its checks is in force
  Card card;            // the card in force
  Card auto_card;       // the staff's card for the roster
  std::vector<LineupHitter> hitters;    // ascending player id
  std::vector<LineupPitcher> pitchers;  // ascending player id
  std::int32_t readiness_day = 0;
  std::optional<std::int32_t> next_game_day;
  std::vector<Sit> sits;  // batting order; empty without a next game
  engine::WeeklyStartsTable weekly_starts{};
};

// Fixed messages: "no roster" for a program without rostered players, and the staff's
// "<school> has fewer than nine hitters" / "<school> has no pitcher" when it cannot field
// a team. An invalid saved card is no error: the staff's card is shown, the rows stay.
LineupView build_lineup_view(SQLite::Database& db, std::int64_t program);

}  // namespace hm::app
