// A program's boosters as the budget view lists them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

#include "engine/naming.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct BoosterRow {
  std::int64_t id = 0;
  std::string name;  // first and last name joined by one blank
  std::string background;
  std::int64_t capacity = 0;
  std::int64_t enthusiasm = 0;
  std::string wish;  // display text
  std::int64_t last_gift = 0;
  std::optional<std::int64_t> prior_gift;
  std::optional<std::int64_t> enthusiasm_change;  // by the last season's close
  std::optional<std::string> met;                 // the wish he saw met at that close
  bool is_new = false;                            // joined since that close
  std::optional<std::int64_t> player_id;          // the former player he is
};

// Which boosters a reader lists; each names one fixed SQL condition of this module.
enum class BoosterFilter {
  program,   // program_id = ?1
  departed,  // left_program = ?1 AND left_year = ?2
};

// Largest capacity first. `last_season` is the latest closed season (latest_season_year),
// none before the first close.
std::vector<BoosterRow> load_boosters_where(SQLite::Database& db, BoosterFilter filter,
                                            std::span<const std::int64_t> params, const engine::Naming& naming,
                                            std::optional<std::int64_t> last_season);

// The display text of a stored wish: the naming's tournament texts for the postseason and
// Omaha wishes; a text that is no wish is shown as stored.
std::string wish_display_text(std::string_view stored, const engine::Naming& naming);

boost::json::array serialize_boosters(std::span<const BoosterRow> boosters);

}  // namespace hm::app
