// Typed readers of the coaching career's program rows: a year's job offers and a head
// coach's last evaluations at one program.
#pragma once

#include <cstdint>
#include <string>

#include "engine/season_finish.hpp"

namespace SQLite {
class Statement;
}

namespace hm::app {

// Columns: program id, school, nickname, conference abbreviation, prestige, wins, losses,
// season finish text, the program's evaluation outcome that season, offer status.
struct JobOfferRow {
  std::int64_t program_id = 0;
  std::string school;
  std::string nickname;
  std::string conference;
  std::int64_t prestige = 0;
  std::int32_t wins = 0;
  std::int32_t losses = 0;
  engine::SeasonFinish finish = engine::SeasonFinish::none;  // a text that is no finish reads as none
  bool departure = false;  // the coach there retired
  std::string status;
};
JobOfferRow read_job_offer_row(SQLite::Statement& row);

// Columns: grade (real), security (integer).
struct EvaluationHistoryRow {
  double grade = 0.0;
  std::int32_t security = 0;
};
EvaluationHistoryRow read_evaluation_history_row(SQLite::Statement& row);

}  // namespace hm::app
