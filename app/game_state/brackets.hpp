#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

enum class BracketFormat { double_elim, series, single };

// "double_elim" and "series" by name; any other text plays as single games.
BracketFormat parse_bracket_format(std::string_view text);

// Losses that knock a program out of a bracket of this format.
int loss_limit(BracketFormat f);

// One `brackets` row.
struct BracketRow {
  std::int64_t id = 0;
  std::string stage;     // "conference", "regional", "super", "cws" or "final", as stored
  std::int64_t number = 0;  // the conference id of a conference bracket, else its number
  BracketFormat format = BracketFormat::single;
  std::int32_t first_day = 0;
  std::optional<std::int64_t> champion_id;  // unset until the bracket is decided
};

// The year's brackets in id order.
std::vector<BracketRow> load_brackets(SQLite::Database& db, std::int64_t year);

// A bracket's programs, best seed first.
std::vector<std::int64_t> load_bracket_seeds(SQLite::Database& db, std::int64_t bracket_id);

// For callers that read many brackets' seeds: the statement prepared once, run per bracket.
SQLite::Statement prepare_bracket_seeds(SQLite::Database& db);
std::vector<std::int64_t> read_bracket_seeds(SQLite::Statement& seeds, std::int64_t bracket_id);

// The champion of the year's final, or nothing before the final exists or is decided.
std::optional<std::int64_t> load_national_champion(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
