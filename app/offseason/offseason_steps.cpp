// Hooks the offseason and development area fills in; until then each step changes nothing.
#include "app/offseason/offseason_steps.hpp"

namespace hm::app {

std::optional<std::int64_t> previous_user_program(SQLite::Database&,
                                                  std::optional<std::int64_t>, std::int64_t) {
  return std::nullopt;
}

void prune_old_box_lines(SQLite::Database&, std::int64_t, std::optional<std::int64_t>) {}

void run_ai_training_picks(SQLite::Database&, const GameRow&) {}

void depart_seniors(SQLite::Database&, std::int64_t) {}

void develop_players(SQLite::Database&, const GameRow&) {}

}  // namespace hm::app
