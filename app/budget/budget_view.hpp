// Everything the user sees of his own program's money in one reply.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/budget/booster_rows.hpp"
#include "app/budget/budget_row.hpp"
#include "app/budget/coach_rows.hpp"
#include "app/budget/facility_view.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

struct BudgetHistoryEntry {
  BudgetRow books;
  std::int64_t reserves = 0;  // after that year's books and spending
};

struct BudgetView {
  std::int64_t reserves = 0;
  std::optional<BudgetRow> current;
  std::optional<BudgetRow> previous;  // only the year right before current
  std::vector<BudgetHistoryEntry> history;  // oldest first
  std::optional<std::int64_t> grant;
  std::int32_t development_input = 0;
  std::uint32_t bonus_pitches = 0;
  std::uint32_t bonus_scouts = 0;
  std::vector<FacilityView> facilities;  // kind order
  std::vector<BoosterRow> boosters;
  std::vector<BoosterRow> departed;  // left at the last season's close
  std::vector<CoachRow> staff;       // head coach first
  std::int32_t staff_development = 0;
};

// The user program's view; "choose a program first" without one. Reads only.
BudgetView build_budget_view(SQLite::Database& db, const GameRow& row);

boost::json::value serialize_budget_view(const BudgetView& view);

}  // namespace hm::app
