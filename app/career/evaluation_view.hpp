// The Season Review's verdict on the user's head coach: the evaluation the season close
// wrote, his recent grades, the job offers, the conference invitations and every head
// coach who left a job this year.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/career/coach_departure.hpp"
#include "app/world/career_row_readers.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

struct SeasonSummary {
  std::string school;
  std::int32_t w = 0;
  std::int32_t l = 0;
  std::optional<std::int64_t> rpi_rank;
  std::string finish;  // as stored
};
// The program's seasons row of the year with its school; no row is a database error.
SeasonSummary load_season_summary(SQLite::Database& db, std::int64_t program_id, std::int64_t year);

// Up to four evaluations of the coach at the program, that year and before, newest first.
std::vector<EvaluationHistoryRow> load_recent_grades(SQLite::Database& db, std::int64_t coach_id,
                                                     std::int64_t program_id, std::int64_t year);

struct JobOfferEntry {
  JobOfferRow offer;
  std::int32_t team_ovr = 0;
  CoachDeparture opened = CoachDeparture::fired;  // how its head coach left
};
// The year's offers, the most prestigious program first.
std::vector<JobOfferEntry> load_job_offers(SQLite::Database& db, const GameRow& row);

struct CarouselEntry {
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t prestige = 0;
  std::int64_t coach_id = 0;
  std::string coach;
  std::int64_t seasons = 0;
  CoachDeparture departure = CoachDeparture::fired;
  bool yours = false;
};
// Every head coach fired or retired this year, and the user's coach at a program he has
// since left; by prestige, then school in byte order.
std::vector<CarouselEntry> load_carousel(SQLite::Database& db, const GameRow& row, std::int64_t coach_id);

// The reply of `evaluation`; refuses outside Season Review, without a program or coach,
// and without an evaluation of the year.
boost::json::object build_evaluation_view(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
