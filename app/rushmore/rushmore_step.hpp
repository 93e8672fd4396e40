// The Mount Rushmore area's step of the season close.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

// A former player of one program as the booster step reads him: his career there.
struct RushmoreCandidate {
  std::int64_t player_id = 0;
  double war = 0.0;
  std::uint32_t seasons = 0;  // at the scope's program
  std::int64_t first_season = 0;
  std::int64_t last_season = 0;
  double score = 0.0;  // career score, 0 to 1
};

// The year's candidates of each program, handed on to the booster step.
struct RushmoreCandidates {
  // Each program's own scope, by score descending, ties by player id ascending.
  std::unordered_map<std::int64_t, std::vector<RushmoreCandidate>> programs;
};

class CloseCareers;

// Scores the careers that are over by the closed `year` and carves every mountain for it;
// with `taken`, the careers taken before the close began, only the year's own seasons are
// read beside them (load_finished_careers).
RushmoreCandidates refresh_rushmore_faces(SQLite::Database& db, std::int64_t year, CloseCareers* taken = nullptr);

}  // namespace hm::app
