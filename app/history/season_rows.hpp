// One program's closed season as the history views show it, read by one statement with a
// filter of the program or of the year.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/season_finish.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

struct SeasonRow {
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;  // abbreviation of the season's conference (the program's own when unset)
  std::int64_t year = 0;
  std::uint32_t w = 0, l = 0, conf_w = 0, conf_l = 0, conf_rank = 0;
  std::optional<std::uint32_t> rpi_rank;
  std::optional<std::int64_t> class_rank;  // set by program_season_rows and program_season_row only
  engine::SeasonFinish finish = engine::SeasonFinish::none;
  std::int64_t prestige_before = 0, prestige_after = 0;
  std::int64_t runs_for = 0, runs_against = 0;  // every played game of the year
  std::optional<std::int64_t> coach_id;         // the graded coach; the latest evaluation's
  std::optional<std::string> coach;
};

// The rows' selection: ?1 is a program id, or a year.
enum class SeasonRowFilter { program, year };

// In the database's order; a finish text that is no finish reads as none.
std::vector<SeasonRow> season_rows_query(SQLite::Database& db, SeasonRowFilter filter,
                                         std::int64_t parameter);
SeasonRow read_season_row(SQLite::Statement& row);

// Every season of the program, newest first, each with its year's class rank.
std::vector<SeasonRow> program_season_rows(SQLite::Database& db, std::int64_t program_id);

// The program's season of `year` as program_season_rows gives it; none without one.
std::optional<SeasonRow> program_season_row(SQLite::Database& db, std::int64_t program_id, std::int64_t year);

boost::json::object serialize_season_row(const SeasonRow& row);

}  // namespace hm::app
