// The current season's postseason brackets as the Postseason screen lists them: each with
// its display name, format and champion, its seeds with their records inside it, and its
// games with their scores.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

#include "engine/naming.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct BracketTeamView {
  std::uint32_t seed = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::uint32_t w = 0;  // in this bracket's played games
  std::uint32_t l = 0;
};

struct BracketGameView {
  std::int64_t id = 0;
  std::uint32_t slot = 0;
  std::int32_t day = 0;
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  std::optional<std::uint32_t> home_runs;
  std::optional<std::uint32_t> away_runs;
};

struct BracketView {
  std::int64_t id = 0;
  std::string stage;
  std::int64_t number = 0;
  std::string name;
  std::string format;  // as stored
  std::optional<std::int64_t> champion_id;
  std::vector<BracketTeamView> teams;  // by seed
  std::vector<BracketGameView> games;  // by slot
};

// The display name before pods and seeds are known: "<series_short> Bracket <n>" for the
// College World Series, "<abbrev> Championship" / " Tournament" / " Pod <k>" for a
// conference bracket (by its number modulo 10), the finals' name for the final, and empty
// for the regional and super rounds, which are named after their top seed.
std::string base_bracket_name(const std::string& stage, std::int64_t number,
                              const std::string& abbrev, const engine::Naming& naming);

// The year's brackets in id order.
std::vector<BracketView> load_bracket_views(SQLite::Database& db, std::int64_t year,
                                            const engine::Naming& naming);

boost::json::array serialize_bracket_views(const std::vector<BracketView>& brackets);

}  // namespace hm::app
