// The recruit board: the current class as the user's program sees it, rebuilt on every call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/colors.hpp"
#include "engine/position.hpp"
#include "engine/recruiting/commitment.hpp"
#include "engine/recruiting/recruiting_world.hpp"
#include "engine/recruiting/scouting.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct BoardRow {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
  engine::Position position = engine::Position::C;
  std::string hometown;
  std::string home_state;
  std::uint8_t stars = 0;
  std::optional<engine::RatingRange> ovr;
  std::optional<std::string> potential;
  bool scouted = false;
  std::int32_t interest = 0;
  std::uint64_t rank = 1;
  bool pitched_this_week = false;
  std::uint32_t pitches = 0;
  std::int32_t gained = 0;
  std::uint32_t busts = 0;
  std::array<std::uint8_t, 4> weeks{};  // 0 none, 1 pitched, 2 busted
  bool target = false;
  std::optional<std::string> signed_with;
  bool leading = false;
  std::optional<engine::LinePlace> line;
  std::int64_t national_rank = 0;
  std::int64_t position_rank = 0;
  std::int32_t miles = 0;
  std::uint64_t depth = 0;
  double need = 0.0;
  std::optional<std::string> rival;
  std::optional<engine::Colors> rival_colors;
  std::int32_t margin = 0;
  std::int32_t gap = 0;
};

// One row per class recruit by ascending id; empty without a user program in the world.
std::vector<BoardRow> build_recruit_board(SQLite::Database& db);
std::vector<BoardRow> build_recruit_board(SQLite::Database& db, const engine::RecruitingWorld& world);

// The JSON text of the board (the array of its rows' objects, as serialize_board_row has
// them): its rows are built and written in parts of the class beside each other, each of
// at least the given rows (a small class is written by the caller alone).
inline constexpr std::size_t kLeastBoardRowsPerPart = 1024;
std::string recruit_board_text(SQLite::Database& db, std::size_t least_rows_per_part = kLeastBoardRowsPerPart);

// Appends the text append_reply writes for serialize_board_row(row).
void append_board_row(std::string& out, const BoardRow& row);

// The rows a pitching week's Targets and Roster views draw from, as the board has them and
// in its order (ascending id): the user's unsigned targets, the board's first unsigned
// recruit (the most stars, then the user's best rank, then the lowest id) and the
// recruits of `also` that are in the class.
std::vector<BoardRow> build_board_shortlist(SQLite::Database& db, const engine::RecruitingWorld& world,
                                            const std::vector<std::int64_t>& also);

// The recruit's row as the board has it in the class's `recruits`.
std::optional<BoardRow> build_board_row(SQLite::Database& db, const engine::RecruitingWorld& world,
                                        std::int64_t recruit_id);

// The fields of a serialized board row.
inline constexpr std::size_t kBoardRowFields = 30;

boost::json::object serialize_board_row(const BoardRow& row, boost::json::storage_ptr sp = {});
boost::json::object serialize_line_place(const engine::LinePlace& place, boost::json::storage_ptr sp = {});

std::unordered_set<std::int64_t> load_favorites(SQLite::Database& db);
// Every recruit the program has a report on, of any year.
std::unordered_set<std::int64_t> load_scouted_recruits(SQLite::Database& db, std::int64_t program_id);

}  // namespace hm::app
