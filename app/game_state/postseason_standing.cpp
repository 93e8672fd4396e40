/*
 * Works out the user's postseason standing from the year's brackets, their seeds and the games
 * played in them. The latest national bracket that seeded the user is found first; its champion
 * settles the matter if there is one, and otherwise the user's losses are counted against the
 * format's limit.
 */
#include "app/game_state/postseason_standing.hpp"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/game_state/brackets.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace {

// A game without a score is left out, and a tied score is a loss for neither side.
std::int64_t losses_in_bracket(SQLite::Database& db, std::int64_t bracket_id, std::int64_t program) {
  SQLite::Statement st(db,
                       "SELECT COUNT(*) FROM games WHERE bracket_id = ?1 AND home_runs IS NOT NULL "
                       "AND ((home_id = ?2 AND home_runs < away_runs) "
                       "OR (away_id = ?2 AND away_runs < home_runs))");
  st.bind(1, bracket_id);
  st.bind(2, program);
  st.executeStep();
  return column_i64(st, 0);
}

}  // namespace

std::string_view standing_text(Standing s) {
  switch (s) {
    case Standing::alive: return "alive";
    case Standing::out: return "out";
    case Standing::champion: return "champion";
  }
  return "alive";
}

std::optional<Standing> postseason_standing(SQLite::Database& db, const GameRow& row) {
  if (row.phase != engine::Phase::postseason || !row.user_program_id) return std::nullopt;
  const std::int64_t user = *row.user_program_id;
  const auto brackets = load_brackets(db, row.year);
  auto national = [](const BracketRow& b) { return b.stage != "conference"; };
  // Also true when the year has no brackets at all, so the user is alive until the first national
  // bracket exists.
  if (std::none_of(brackets.begin(), brackets.end(), national)) return Standing::alive;

  SQLite::Statement seeds = prepare_bracket_seeds(db);
  const BracketRow* latest = nullptr;  // the last national bracket the user was seeded in
  for (const auto& b : brackets) {
    if (!national(b)) continue;
    auto ids = read_bracket_seeds(seeds, b.id);
    // Brackets come in id order and each match replaces the one before, so the highest id wins.
    if (std::find(ids.begin(), ids.end(), user) != ids.end()) latest = &b;
  }
  // National brackets exist and none of them seeded the user.
  if (latest == nullptr) return Standing::out;
  if (latest->champion_id) {
    if (*latest->champion_id != user) return Standing::out;
    // The winner of an earlier stage stays alive even before the next bracket is made; only the
    // final makes a champion.
    return latest->stage == "final" ? Standing::champion : Standing::alive;
  }
  // In a double_elim bracket, one loss leaves the user alive (1 < 2) and the second puts it out.
  return losses_in_bracket(db, latest->id, user) >= loss_limit(latest->format) ? Standing::out
                                                                              : Standing::alive;
}

}  // namespace hm::app
